// Le texte d'une impression : titre de la page et nom de l'élève, une ligne vide, puis la
// sélection ou toute la vue ; rien pour le mot de passe.

#include "Impression.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

// Lets Onglet serve as a column type in the test table; the macro has to stand at global scope,
// hence the qualified name.
Q_DECLARE_METATYPE(plumeson::Onglet)

class TestImpression : public QObject {
    Q_OBJECT

private slots:
    void texte_data();
    void texte();
};

void TestImpression::texte_data()
{
    QTest::addColumn<Onglet>("onglet");
    QTest::addColumn<QString>("vue");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("imprimer");
    QTest::addColumn<QString>("attendu");

    const QString detail = u"chat : chat - 5 points\nchien : chien - 5 points\n"_s;
    // An empty selection means the whole view, whose final newline is kept as it stands.
    QTest::newRow("exercices, toute la vue")
        << Onglet::TabSheet1 << u"14/12/2023 | Terminé |\n"_s << QString() << true
        << u"Bilan exercices de : Léa\n\n14/12/2023 | Terminé |\n"_s;
    // The selection replaces the view entirely, and no newline is added after it.
    QTest::newRow("détail, une partie choisie")
        << Onglet::TabSheet2 << detail << u"chien : chien"_s << true
        << u"Bilan détaillé de : Léa\n\nchien : chien"_s;
    // U+2029 is the paragraph separator Qt puts in the selected text of a document; it must come
    // out as \n.
    QTest::newRow("sélection sur plusieurs paragraphes")
        << Onglet::TabSheet2 << detail << u"chat : chat - 5 points\u2029chien"_s << true
        << u"Bilan détaillé de : Léa\n\nchat : chat - 5 points\nchien"_s;
    QTest::newRow("items, sans couleur") << Onglet::TabSheet3 << u"chat|3\nchien|1"_s << QString()
                                         << true << u"Items réussis de : Léa\n\nchat|3\nchien|1"_s;
    // An empty view still prints: imprimer stays true and the text is the title with its blank
    // line.
    QTest::newRow("vue vide : le titre seul")
        << Onglet::TabSheet1 << QString() << QString() << true << u"Bilan exercices de : Léa\n\n"_s;
    // The tab decides alone: even with a selection, imprimer is false and the text is empty,
    // without the title.
    QTest::newRow("mot de passe : rien")
        << Onglet::TabSheet4 << u"secret"_s << u"secret"_s << false << QString();
}

void TestImpression::texte()
{
    QFETCH(Onglet, onglet);
    QFETCH(QString, vue);
    QFETCH(QString, selection);
    QFETCH(bool, imprimer);
    QFETCH(QString, attendu);

    const Impression i = ComposerImpression(onglet, u"Léa"_s, vue, selection);
    QCOMPARE(i.imprimer, imprimer);
    QCOMPARE(i.texte, attendu);
}

QTEST_GUILESS_MAIN(TestImpression)
#include "tst_Impression.moc"
