// Différence alignée entre la réponse attendue et l'écrit de l'élève.

#include "Difference.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Les écarts rendent les deux textes, et chacun est bien formé : pas de segment vide, le
// genre d'après ce qui manque, jamais deux segments gardés ou deux écarts côte à côte.
QString verifierEcarts(const QList<Ecart>& ecarts, const QString& attendu, const QString& ecrit)
{
    QString a, e;
    for (qsizetype k = 0; k < ecarts.size(); ++k) {
        const Ecart& x = ecarts[k];
        a += x.attendu;
        e += x.ecrit;
        const bool bienForme = x.genre == GenreEcart::Garde    ? x.attendu == x.ecrit
                               : x.genre == GenreEcart::Manque ? x.ecrit.isEmpty()
                               : x.genre == GenreEcart::Ajoute ? x.attendu.isEmpty()
                                                               : x.attendu != x.ecrit;
        if (!bienForme || (x.attendu.isEmpty() && x.ecrit.isEmpty()))
            return u"segment %1 mal formé"_s.arg(k);
        if (k > 0 && (ecarts[k - 1].genre == GenreEcart::Garde) == (x.genre == GenreEcart::Garde))
            return u"segments %1 et %2 non fusionnés"_s.arg(k - 1).arg(k);
    }
    if (a != attendu)
        return u"attendu recomposé : "_s + a;
    if (e != ecrit)
        return u"écrit recomposé : "_s + e;
    return {};
}

struct Cas {
    const char* nom;
    QString attendu, ecrit, difference;
};

const QList<Cas>& cas()
{
    static const QList<Cas> liste = {
        {"juste", u"maison"_s, u"maison"_s, u"maison"_s},
        {"une lettre changée", u"maison"_s, u"maizon"_s, u"mai[s→z]on"_s},
        {"deux lettres pour une", u"maison"_s, u"méson"_s, u"m[ai→é]son"_s},
        {"au début", u"photographie"_s, u"fotographie"_s, u"[ph→f]otographie"_s},
        {"toute la fin", u"chat"_s, u"chien"_s, u"ch[at→ien]"_s},
        // La lettre doublée oubliée ou ajoutée est toujours la seconde.
        {"double oubliée", u"poisson"_s, u"poison"_s, u"pois[-s]on"_s},
        {"double oubliée tôt", u"apprendre"_s, u"aprendre"_s, u"ap[-p]rendre"_s},
        {"double ajoutée", u"bateau"_s, u"batteau"_s, u"bat[+t]eau"_s},
        {"apostrophe oubliée", u"l'école"_s, u"lécole"_s, u"l[-']école"_s},
        {"accord oublié", u"les chats"_s, u"les chat"_s, u"les chat[-s]"_s},
        {"deux mots fautifs", u"les petits chats"_s, u"les petit chat"_s,
         u"les petit[-s] chat[-s]"_s},
        {"mot en moins", u"il le mange"_s, u"il mange"_s, u"il[- le] mange"_s},
        {"mot en trop", u"il mange"_s, u"il le mange"_s, u"il[+ le] mange"_s},
        {"premier mot en moins", u"le chat"_s, u"chat"_s, u"[-le ]chat"_s},
        {"dernier mot en trop", u"le chat"_s, u"le chat noir"_s, u"le chat[+ noir]"_s},
        {"mot en trop et mot fautif", u"il mange"_s, u"il le mangent"_s, u"il[+ le] mange[+nt]"_s},
        {"blanc en trop", u"le chat"_s, u"le  chat"_s, u"le [+ ]chat"_s},
        // Mots collés ou coupés : l'alignement suit les lettres du texte entier.
        {"trait d'union", u"peut-être"_s, u"peut être"_s, u"peut[-→ ]être"_s},
        {"mots collés", u"peut être"_s, u"peutêtre"_s, u"peut[- ]être"_s},
        {"coupure déplacée", u"l'amie"_s, u"la mie"_s, u"l[-']a[+ ]mie"_s},
        {"coupure déplacée, inverse", u"la mie"_s, u"l'amie"_s, u"l[+']a[- ]mie"_s},
        {"écrit vide", u"le chat"_s, QString(), u"[-le chat]"_s},
        {"attendu vide", QString(), u"chat"_s, u"[+chat]"_s},
        {"rien", QString(), QString(), QString()},
    };
    return liste;
}

} // namespace

class TestDifference : public QObject {
    Q_OBJECT

private slots:
    void aligner_data();
    void aligner();
    void stableQuelQueSoitLOrdre();
    void textesAuHasard();
};

void TestDifference::aligner_data()
{
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("difference");
    for (const Cas& c : cas())
        QTest::newRow(c.nom) << c.attendu << c.ecrit << c.difference;
}

void TestDifference::aligner()
{
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);
    QFETCH(QString, difference);

    const QList<Ecart> ecarts = Aligner(attendu, ecrit);
    QCOMPARE(DifferenceEnTexte(ecarts), difference);
    QCOMPARE(verifierEcarts(ecarts, attendu, ecrit), QString());
}

// Les tampons réutilisés d'un appel à l'autre ne changent rien : toutes les paires de la
// table, dans un ordre puis dans l'autre, deux fois chacune, donnent la même différence.
void TestDifference::stableQuelQueSoitLOrdre()
{
    QStringList dansLOrdre;
    for (const Cas& c : cas())
        dansLOrdre << DifferenceEnTexte(Aligner(c.attendu, c.ecrit));
    for (qsizetype k = cas().size() - 1; k >= 0; --k) {
        const Cas& c = cas()[k];
        QCOMPARE(DifferenceEnTexte(Aligner(c.attendu, c.ecrit)), dansLOrdre[k]);
        QCOMPARE(DifferenceEnTexte(Aligner(c.attendu, c.ecrit)), dansLOrdre[k]);
    }
}

// Des paires au hasard (graine fixe) sur un petit alphabet, blancs et apostrophes compris :
// tous les chemins de l'alignement rendent les deux textes.
void TestDifference::textesAuHasard()
{
    QRandomGenerator hasard(20261217);
    const QString alphabet = u"aabs é'  -"_s;
    auto texte = [&] {
        QString t;
        const int longueur = int(hasard.bounded(12));
        for (int k = 0; k < longueur; ++k)
            t += alphabet[hasard.bounded(int(alphabet.size()))];
        return t;
    };
    for (int essai = 0; essai < 5000; ++essai) {
        const QString attendu = texte();
        const QString ecrit = texte();
        const QList<Ecart> ecarts = Aligner(attendu, ecrit);
        const QString erreur = verifierEcarts(ecarts, attendu, ecrit);
        if (!erreur.isEmpty())
            QFAIL(qPrintable(u"« %1 » / « %2 » : %3"_s.arg(attendu, ecrit, erreur)));
    }
}

QTEST_GUILESS_MAIN(TestDifference)
#include "tst_Difference.moc"
