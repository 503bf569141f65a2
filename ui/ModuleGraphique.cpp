#include "ModuleGraphique.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLibrary>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace plumeson {

// Chargé une fois par dossier : un module absent ne se recherche pas à chaque ouverture.
// QLibrary ne décharge rien à sa destruction, les fonctions restent valables. Rendues par
// copie : la table peut se réorganiser au dossier suivant.
ModuleGraphique ChargerModuleGraphique(const QString& dossierProgramme)
{
    static QHash<QString, ModuleGraphique> charges;
    const auto trouve = charges.constFind(dossierProgramme);
    if (trouve != charges.constEnd())
        return *trouve;
    QLibrary module(dossierProgramme + QString::fromUtf16(NomModuleGraphique));
    ModuleGraphique fonctions;
    if (module.load()) {
        fonctions.erreurs = reinterpret_cast<FabriqueGraphique>(module.resolve(SymboleGraphique));
        fonctions.progres = reinterpret_cast<FabriqueProgres>(module.resolve(SymboleProgres));
    }
    charges.insert(dossierProgramme, fonctions);
    return fonctions;
}

QString TexteSansGraphique()
{
    return u"Le graphique ne peut pas être montré : la bibliothèque Qt Charts (paquet "
           u"libqt6charts6) manque sur cet ordinateur."_s;
}

VueProgres::VueProgres(const QString& dossierProgramme, const QString& nomAccessible,
                       bool coteACote, QWidget* parent)
    : QWidget(parent), m_dossierProgramme(dossierProgramme), m_nom(nomAccessible),
      m_coteACote(coteACote)
{
    setObjectName(u"vProgres"_s);
    m_cadre = new QVBoxLayout(this);
    m_cadre->setContentsMargins(0, 0, 0, 0);
    m_cadre->setSpacing(2);

    m_types = new QToolButton(this);
    m_types->setObjectName(u"bTypesProgres"_s);
    m_types->setText(u"&Types d'erreurs montrés"_s);
    m_types->setAccessibleName(u"Types d'erreurs montrés"_s);
    m_types->setToolTip(u"Les types d'erreurs dont la courbe est tracée"_s);
    m_types->setPopupMode(QToolButton::InstantPopup);
    m_types->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* menu = new QMenu(m_types);
    menu->setObjectName(u"menuTypesProgres"_s);
    for (TypeErreur t : TousLesTypesErreur()) {
        QAction* action = menu->addAction(NomTypeErreur(t));
        action->setObjectName(u"aType%1"_s.arg(int(t)));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, t](bool coche) {
            if (typeCoche)
                typeCoche(t, coche);
        });
    }
    m_types->setMenu(menu);
}

void VueProgres::poserBoutonAuDessus()
{
    auto* haut = new QHBoxLayout;
    haut->addStretch();
    haut->addWidget(m_types);
    m_cadre->insertLayout(0, haut);
}

void VueProgres::montrer(const QList<Semaine>& semaines, const QList<TypeErreur>& types)
{
    // Les coches suivent les types montrés sans se renvoyer à l'enseignant.
    for (QAction* action : m_types->menu()->actions()) {
        const auto t = TypeErreur(action->objectName().mid(5).toInt());
        const QSignalBlocker silence(action);
        action->setChecked(types.contains(t));
    }

    delete m_graphique;
    m_graphique = nullptr;
    const QList<Semaine> suivies = SemainesSuivies(semaines);
    if (const FabriqueProgres fabrique = ChargerModuleGraphique(m_dossierProgramme).progres) {
        DonneesProgres d;
        d.rien = TexteAucuneSemaine();
        for (TypeErreur t : types)
            d.types.append({NomTypeErreur(t), {}});
        for (const Semaine& s : suivies) {
            d.semaines << s.lundi;
            const double sans = std::nan("");
            d.premierEssai << (s.vide() || s.items == 0 ? sans : double(s.pourcentPremier()));
            for (qsizetype i = 0; i < types.size(); ++i)
                d.types[i].valeurs << (s.vide() ? sans : s.parType.at(size_t(types.at(i))));
        }
        m_graphique = fabrique(d, m_coteACote, this);
        m_graphique->setObjectName(u"gProgres"_s);
        // Lu par un lecteur d'écran, il vient après le choix des types dans l'ordre du clavier.
        m_graphique->setFocusPolicy(Qt::TabFocus);
    } else {
        auto* texte = new QLabel(TexteSansGraphique(), this);
        texte->setObjectName(u"lProgres"_s);
        texte->setWordWrap(true);
        texte->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_graphique = texte;
    }
    // Un lecteur d'écran ne voit pas les courbes : il lit les nombres de chaque semaine.
    m_graphique->setAccessibleName(m_nom);
    m_graphique->setAccessibleDescription(DescriptionProgres(suivies, types));
    m_cadre->addWidget(m_graphique, 1);
}

QImage VueProgres::image() const
{
    if (!m_graphique || m_graphique->objectName() != u"gProgres"_s)
        return {};
    // Jamais montré (l'autre onglet ouvert), il n'a pas encore de taille : celle d'une page.
    if (!m_graphique->isVisible())
        m_graphique->resize(m_coteACote ? QSize(900, 320) : QSize(800, 560));
    return m_graphique->grab().toImage();
}

} // namespace plumeson
