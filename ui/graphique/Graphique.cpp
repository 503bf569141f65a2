#include "Graphique.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>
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

// La fonction cherchée par le programme a bien le type qu'il attend.
static_assert(std::is_same_v<decltype(&plumeson_graphique_erreurs), plumeson::FabriqueGraphique>);
