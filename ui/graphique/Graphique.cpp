#include "Graphique.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <type_traits>

using namespace Qt::StringLiterals;

extern "C" Q_DECL_EXPORT QWidget*
plumeson_graphique_erreurs(const QStringList& types, const QList<int>& nombres, QWidget* parent)
{
    // Barres couchées : les noms des types, longs, se lisent en entier à gauche. Qt place la
    // première catégorie en bas : l'ordre est retourné pour garder le premier type en haut.
    QStringList categories;
    auto* barres = new QBarSet(u"Erreurs"_s);
    barres->setColor(QColor(60, 120, 200));
    barres->setLabelColor(QColor(32, 56, 100));
    for (qsizetype i = types.size() - 1; i >= 0; --i) {
        categories << types.at(i);
        *barres << nombres.value(i);
    }
    auto* serie = new QHorizontalBarSeries;
    serie->append(barres);
    serie->setLabelsVisible(true);
    serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);

    auto* graphique = new QChart;
    graphique->addSeries(serie);
    graphique->legend()->hide();
    graphique->setAnimationOptions(QChart::NoAnimation);
    graphique->setMargins(QMargins(4, 4, 12, 4));
    graphique->setBackgroundRoundness(0);

    auto* axeTypes = new QBarCategoryAxis;
    axeTypes->append(categories);
    // Qt couperait les noms en "..." bien avant de manquer de place.
    axeTypes->setTruncateLabels(false);
    graphique->addAxis(axeTypes, Qt::AlignLeft);
    serie->attachAxis(axeTypes);

    // Des nombres entiers sur l'axe, même pour deux ou trois erreurs.
    const int maximum =
        nombres.isEmpty() ? 1 : std::max(1, *std::max_element(nombres.begin(), nombres.end()));
    auto* axeNombres = new QValueAxis;
    axeNombres->setRange(0, maximum + (maximum + 9) / 10);
    axeNombres->setLabelFormat(u"%d"_s);
    axeNombres->setTickType(QValueAxis::TicksDynamic);
    axeNombres->setTickAnchor(0);
    axeNombres->setTickInterval(std::max(1, (maximum + 4) / 5));
    graphique->addAxis(axeNombres, Qt::AlignBottom);
    serie->attachAxis(axeNombres);

    auto* vue = new QChartView(graphique, parent);
    vue->setRenderHint(QPainter::Antialiasing);
    return vue;
}

namespace {

// Des couleurs qui se distinguent aussi imprimées en gris : les types changent de tracé.
const QColor CouleursTypes[] = {QColor(200, 80, 40),  QColor(60, 150, 80),  QColor(150, 80, 170),
                                QColor(220, 150, 30), QColor(40, 150, 170), QColor(120, 90, 60),
                                QColor(200, 60, 120), QColor(90, 110, 40),  QColor(100, 100, 200),
                                QColor(120, 120, 120)};
const Qt::PenStyle TracesTypes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

qint64 instant(QDate jour)
{
    return jour.startOfDay().toMSecsSinceEpoch();
}

// Une courbe coupée aux semaines sans exercice : un morceau par suite de semaines, le
// premier seul dans la légende. Une semaine isolée reste un point.
void ajouterCourbe(QChart* graphique, const QList<QDate>& semaines, const QList<double>& valeurs,
                   const QString& nom, const QPen& trait, QAbstractAxis* axeX, QAbstractAxis* axeY)
{
    bool premier = true;
    QLineSeries* morceau = nullptr;
    for (qsizetype i = 0; i < semaines.size(); ++i) {
        const double v = valeurs.value(i, std::nan(""));
        if (std::isnan(v)) {
            morceau = nullptr;
            continue;
        }
        if (!morceau) {
            morceau = new QLineSeries;
            morceau->setName(nom);
            morceau->setPen(trait);
            morceau->setPointsVisible(true);
            graphique->addSeries(morceau);
            morceau->attachAxis(axeX);
            morceau->attachAxis(axeY);
            if (!premier) {
                for (QLegendMarker* m : graphique->legend()->markers(morceau))
                    m->setVisible(false);
            }
            premier = false;
        }
        morceau->append(double(instant(semaines.at(i))), v);
    }
}

QChart* nouveauGraphique(const QString& titre)
{
    auto* graphique = new QChart;
    graphique->setTitle(titre);
    graphique->setAnimationOptions(QChart::NoAnimation);
    graphique->setMargins(QMargins(4, 4, 12, 4));
    graphique->setBackgroundRoundness(0);
    graphique->legend()->setAlignment(Qt::AlignBottom);
    return graphique;
}

// L'axe des semaines : des dates, autant d'étiquettes que la largeur en laisse lire.
QDateTimeAxis* axeSemaines(QChart* graphique, const QList<QDate>& semaines, int etiquettes)
{
    auto* axe = new QDateTimeAxis;
    axe->setFormat(semaines.size() > 40 ? u"MM/yy"_s : u"dd/MM"_s);
    const QDate debut = semaines.isEmpty() ? QDate::currentDate() : semaines.first();
    const QDate fin = semaines.isEmpty() ? debut : semaines.last();
    // Trois jours de marge : le premier et le dernier point ne touchent pas les bords.
    axe->setRange(debut.addDays(-3).startOfDay(), fin.addDays(3).startOfDay());
    axe->setTickCount(int(std::clamp<qsizetype>(semaines.size() + 1, 2, etiquettes)));
    graphique->addAxis(axe, Qt::AlignBottom);
    return axe;
}

// Un pas rond (1, 2, 5, 10, 20, 25, 50...) qui fait quatre à six traits jusqu'au maximum.
double pasRond(double maximum)
{
    double pas = 1;
    for (double echelle = 1;; echelle *= 10) {
        for (double p : {1.0, 2.0, 2.5, 5.0}) {
            pas = p * echelle;
            if (maximum / pas <= 5)
                return std::max(1.0, std::round(pas));
        }
    }
}

QValueAxis* axeNombres(QChart* graphique, double maximum)
{
    auto* axe = new QValueAxis;
    const double pas = pasRond(std::max(1.0, maximum));
    // Le haut de l'axe sur un trait, au-dessus du plus grand point.
    axe->setRange(0, pas * std::ceil(std::max(1.0, maximum) / pas));
    axe->setLabelFormat(u"%d"_s);
    axe->setTickType(QValueAxis::TicksDynamic);
    axe->setTickAnchor(0);
    axe->setTickInterval(pas);
    graphique->addAxis(axe, Qt::AlignLeft);
    return axe;
}

QChartView* vue(QChart* graphique, QWidget* parent)
{
    auto* v = new QChartView(graphique, parent);
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumSize(220, 160);
    return v;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget* plumeson_graphique_progres(const plumeson::DonneesProgres& d,
                                                             bool coteACote, QWidget* parent)
{
    auto* cadre = new QWidget(parent);
    auto* colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    // Sans semaine, les deux graphiques restent, vides, sous la phrase qui le dit.
    if (d.semaines.isEmpty()) {
        auto* rien = new QLabel(d.rien, cadre);
        rien->setObjectName(u"lAucuneSemaine"_s);
        rien->setWordWrap(true);
        colonne->addWidget(rien);
    }
    auto* rangee = new QBoxLayout(coteACote ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    rangee->setSpacing(2);
    colonne->addLayout(rangee, 1);

    // Côte à côte, chaque graphique a la moitié de la largeur : moitié moins de dates.
    const int etiquettes = coteACote ? 5 : 9;
    auto* reussis = nouveauGraphique(u"Items réussis au premier essai (%)"_s);
    reussis->legend()->hide();
    QAbstractAxis* x = axeSemaines(reussis, d.semaines, etiquettes);
    QValueAxis* y = axeNombres(reussis, 100);
    QPen trait(QColor(60, 120, 200), 2.5);
    ajouterCourbe(reussis, d.semaines, d.premierEssai, u"Réussis au premier essai"_s, trait, x, y);
    rangee->addWidget(vue(reussis, cadre), 1);

    auto* erreurs = nouveauGraphique(u"Erreurs par type"_s);
    double maximum = 1;
    for (const plumeson::CourbeProgres& c : d.types) {
        for (double v : c.valeurs) {
            if (!std::isnan(v))
                maximum = std::max(maximum, v);
        }
    }
    x = axeSemaines(erreurs, d.semaines, etiquettes);
    y = axeNombres(erreurs, maximum);
    for (qsizetype i = 0; i < d.types.size(); ++i) {
        const size_t n = size_t(i);
        QPen t(CouleursTypes[n % std::size(CouleursTypes)], 2);
        t.setStyle(TracesTypes[n % std::size(TracesTypes)]);
        ajouterCourbe(erreurs, d.semaines, d.types.at(i).valeurs, d.types.at(i).nom, t, x, y);
    }
    if (d.types.isEmpty())
        erreurs->legend()->hide();
    // À moitié de largeur, la légende en plus petit tient sur une ligne.
    if (coteACote) {
        QFont petite = erreurs->legend()->font();
        petite.setPointSizeF(petite.pointSizeF() * 0.85);
        erreurs->legend()->setFont(petite);
    }
    rangee->addWidget(vue(erreurs, cadre), 1);
    return cadre;
}

// Les fonctions cherchées par le programme ont bien le type qu'il attend.
static_assert(std::is_same_v<decltype(&plumeson_graphique_erreurs), plumeson::FabriqueGraphique>);
static_assert(std::is_same_v<decltype(&plumeson_graphique_progres), plumeson::FabriqueProgres>);
