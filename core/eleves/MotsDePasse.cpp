#include "MotsDePasse.h"

#include "Contexte.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "NomEleve.h"
#include "Texte.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Le texte tel que le fichier le garde : composé ("é" d'un seul caractère), en Windows-1252.
// Un caractère hors de la page y devient "?" : tapé de nouveau, il doit encore ouvrir.
QByteArray commeDansLeFichier(const QString& texte)
{
    return versCp1252(FormeNormaleC(texte));
}

// Ce qui est comparé : sans les blancs des bouts, A à Z en minuscules.
QString forme(const QString& texte)
{
    return minuscules(rogner(depuisCp1252(commeDansLeFichier(texte))));
}

void refuser(Contexte& ctx)
{
    ctx.s.boites.message(u"Mot de passe incorrect."_s);
}

// Le prénom seul ne suffit pas : Léa du CE1 n'est pas Léa du CM1.
bool memeEleveQuAvant(const Etat& etat)
{
    return etat.NomEleve == etat.DernierEleve && etat.DossierGroupe == etat.DernierGroupe;
}

// Un fichier sans mot de passe visible ne protège rien : l'élève en choisit un, comme
// sans fichier.
bool aUnMotDePasse(const Etat& etat)
{
    return FichierExiste(CheminMotDePasse(etat, etat.NomEleve)) &&
           !MotDePasseVide(LireMotDePasse(etat, etat.NomEleve));
}

} // namespace

QString CheminMotDePasse(const Etat& etat, const QString& nom)
{
    return CheminFichierEleve(etat.DossierBilans, etat.DossierGroupe, nom, u"_Pwd.txt"_s);
}

QString LireMotDePasse(const Etat& etat, const QString& nom)
{
    const QStringList lignes = LireLignes(CheminMotDePasse(etat, nom));
    return lignes.isEmpty() ? QString() : lignes.last();
}

bool MotDePasseAccepte(const Etat& etat, const QString& entree, const QString& stocke)
{
    // Des blancs tapés ne doivent pas ouvrir un fichier dont la dernière ligne est vide.
    const QString e = forme(entree);
    if (e.isEmpty())
        return false;
    if (e == forme(stocke))
        return true;
    const QString enseignant = forme(etat.MotDePasseEnseignant);
    return !enseignant.isEmpty() && e == enseignant;
}

bool MotDePasseVide(const QString& stocke)
{
    return forme(stocke).isEmpty();
}

QString SansControle(const QString& texte)
{
    QString garde;
    garde.reserve(texte.size());
    for (const QChar c : texte) {
        if (c.category() != QChar::Other_Control)
            garde += c;
    }
    return garde;
}

QString DefautMotDePasse(const QString& motDePasse)
{
    const QString mot = FormeNormaleC(SansControle(motDePasse));
    if (std::all_of(mot.cbegin(), mot.cend(), [](QChar c) { return c.isSpace(); }))
        return u"Ton mot de passe ne peut pas être fait que d'espaces : mets au moins une "
               u"lettre ou un chiffre."_s;
    // Un signe que le fichier ne sait pas garder y deviendrait "?", que tout autre signe
    // perdu ouvrirait aussi.
    QStringList perdus;
    for (const char32_t code : mot.toUcs4()) {
        const QString signe = QString::fromUcs4(&code, 1);
        if (depuisCp1252(versCp1252(signe)) != signe && !perdus.contains(signe))
            perdus << signe;
    }
    if (perdus.isEmpty())
        return {};
    const QString quoi =
        perdus.size() == 1 ? u"Ce signe ne peut pas aller"_s : u"Ces signes ne peuvent pas aller"_s;
    return quoi + u" dans un mot de passe : "_s + perdus.join(u' ') +
           u"\nUtilise des lettres, avec ou sans accent, des chiffres et les signes du "
           u"clavier."_s;
}

void EcrireMotDePasse(const Etat& etat, const QString& nom, const QString& motDePasse)
{
    // Écrit d'un seul coup : un échec laisse l'ancien fichier, ou aucun.
    // Sûr : un lien posé à la place du mot de passe est refusé, jamais suivi.
    EcrireFichierAtomique(CheminMotDePasse(etat, nom),
                          commeDansLeFichier(SansControle(motDePasse)) + "\r\n");
}

QString DemanderMotDePasse(Contexte& ctx, const QString& titre)
{
    ModeleMotDePasse& m = ctx.motDePasse;
    m.Caption = titre;
    m.choix = titre == ChoixDuMotDePasse;
    // Vide avant l'ouverture et après la lecture : un mot de passe ne reste pas en mémoire
    // pour la demande suivante.
    m.eMotDePasse.clear();
    m.fermer = false;
    ctx.s.fenetres.montrerMotDePasse(titre);
    return std::exchange(m.eMotDePasse, QString());
}

bool ControleEleveExercice(Contexte& ctx)
{
    const Etat& etat = ctx.etat;
    if (!etat.MotDePasseActif || etat.NomEleve.isEmpty() || memeEleveQuAvant(etat))
        return true;
    if (aUnMotDePasse(etat)) {
        const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
        // Relu après la saisie : l'enseignant a pu le changer entre-temps.
        if (MotDePasseAccepte(etat, entree, LireMotDePasse(etat, etat.NomEleve)))
            return true;
        refuser(ctx);
        return false;
    }
    const QString entree = DemanderMotDePasse(ctx, ChoixDuMotDePasse);
    if (entree.isEmpty())
        return false;
    // La boîte refuse déjà ces mots ; la règle tient quelle que soit la fenêtre.
    if (const QString defaut = DefautMotDePasse(entree); !defaut.isEmpty()) {
        ctx.s.boites.message(defaut);
        return false;
    }
    // Un échec d'écriture ne laisse aucun mot de passe : l'élève choisira de nouveau.
    EcrireMotDePasse(etat, etat.NomEleve, entree);
    return true;
}

bool ControleEleveBilan(Contexte& ctx)
{
    const Etat& etat = ctx.etat;
    if (etat.NomEleve.isEmpty())
        return false;
    if (etat.MotDePasseActif && !aUnMotDePasse(etat))
        return false;
    if (memeEleveQuAvant(etat) || !etat.MotDePasseActif)
        return true;
    const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
    if (MotDePasseAccepte(etat, entree, LireMotDePasse(etat, etat.NomEleve)))
        return true;
    refuser(ctx);
    return false;
}

bool ControleEnseignant(Contexte& ctx)
{
    const QString& attendu = ctx.etat.MotDePasseEnseignant;
    if (attendu.isEmpty())
        return true;
    const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
    return !entree.isEmpty() && forme(entree) == forme(attendu);
}

} // namespace plumeson
