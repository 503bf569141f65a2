#include "Difference.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace plumeson {

using namespace Qt::StringLiterals;

namespace {

GenreEcart genreEcart(QStringView attendu, QStringView ecrit)
{
    return ecrit.isEmpty()     ? GenreEcart::Manque
           : attendu.isEmpty() ? GenreEcart::Ajoute
                               : GenreEcart::Change;
}

// Ajoute un morceau à la différence : les lettres gardées voisines forment un seul
// segment, et les écarts voisins un seul écart ("[ai→é]" plutôt que deux).
void ajouter(QList<Ecart>& ecarts, bool garde, QStringView attendu, QStringView ecrit)
{
    if (attendu.isEmpty() && ecrit.isEmpty())
        return;
    if (!ecarts.isEmpty() && (ecarts.last().genre == GenreEcart::Garde) == garde) {
        Ecart& dernier = ecarts.last();
        dernier.attendu.append(attendu);
        dernier.ecrit.append(ecrit);
        if (!garde)
            dernier.genre = genreEcart(dernier.attendu, dernier.ecrit);
        return;
    }
    ecarts.append({garde ? GenreEcart::Garde : genreEcart(attendu, ecrit), attendu.toString(),
                   ecrit.toString()});
}

qsizetype prefixeCommun(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

qsizetype suffixeCommun(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

// Distance d'édition (remplacer, enlever, ajouter : 1 chacun), sur deux lignes : les
// réponses sont courtes mais une classe en compte des centaines de milliers.
int distance(QStringView a, QStringView b)
{
    const qsizetype debut = prefixeCommun(a, b);
    a = a.mid(debut);
    b = b.mid(debut);
    const qsizetype fin = suffixeCommun(a, b);
    a.chop(fin);
    b.chop(fin);
    if (a.isEmpty() || b.isEmpty())
        return int(a.size() + b.size());
    thread_local std::vector<int> ligne;
    ligne.resize(b.size() + 1);
    for (qsizetype j = 0; j <= b.size(); ++j)
        ligne[j] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonale = ligne[0];
        ligne[0] = int(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int haut = ligne[j];
            ligne[j] =
                std::min({haut + 1, ligne[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = haut;
        }
    }
    return ligne[b.size()];
}

// Alignement lettre à lettre. Le plus long début commun est gardé d'abord : une lettre
// doublée oubliée est la seconde ("pois[-s]on"), toujours. Entre deux chemins de même
// coût, on préfère garder une lettre, puis en ajouter, puis en enlever, puis remplacer :
// les lettres gardées restent visibles ("l[-']a[+ ]mie").
void alignerLettres(QList<Ecart>& ecarts, QStringView a, QStringView b)
{
    const qsizetype debut = prefixeCommun(a, b);
    ajouter(ecarts, true, a.left(debut), b.left(debut));
    a = a.mid(debut);
    b = b.mid(debut);
    const qsizetype fin = suffixeCommun(a, b);
    const QStringView finA = a.right(fin);
    const QStringView finB = b.right(fin);
    a.chop(fin);
    b.chop(fin);

    if (a.isEmpty() || b.isEmpty()) {
        ajouter(ecarts, false, a, b);
    } else {
        const qsizetype n = a.size();
        const qsizetype m = b.size();
        const qsizetype largeur = m + 1;
        thread_local std::vector<int> d;
        d.resize((n + 1) * largeur);
        for (qsizetype j = 0; j <= m; ++j)
            d[j] = int(j);
        for (qsizetype i = 1; i <= n; ++i) {
            d[i * largeur] = int(i);
            for (qsizetype j = 1; j <= m; ++j)
                d[i * largeur + j] =
                    std::min({d[(i - 1) * largeur + j] + 1, d[i * largeur + j - 1] + 1,
                              d[(i - 1) * largeur + j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        }

        // Remontée depuis la fin : les pas sont notés à l'envers puis rejoués dans l'ordre.
        enum Pas : char { Garder, Ajouter, Enlever, Remplacer };
        thread_local std::vector<Pas> pas;
        pas.clear();
        qsizetype i = n;
        qsizetype j = m;
        while (i > 0 || j > 0) {
            const int ici = d[i * largeur + j];
            if (i > 0 && j > 0 && a[i - 1] == b[j - 1] && ici == d[(i - 1) * largeur + j - 1]) {
                pas.push_back(Garder);
                --i;
                --j;
            } else if (j > 0 && ici == d[i * largeur + j - 1] + 1) {
                pas.push_back(Ajouter);
                --j;
            } else if (i > 0 && ici == d[(i - 1) * largeur + j] + 1) {
                pas.push_back(Enlever);
                --i;
            } else {
                pas.push_back(Remplacer);
                --i;
                --j;
            }
        }
        for (auto p = pas.rbegin(); p != pas.rend(); ++p) {
            const QStringView lettreA = (*p == Ajouter) ? QStringView() : a.mid(i, 1);
            const QStringView lettreB = (*p == Enlever) ? QStringView() : b.mid(j, 1);
            ajouter(ecarts, *p == Garder, lettreA, lettreB);
            i += lettreA.size();
            j += lettreB.size();
        }
    }
    ajouter(ecarts, true, finA, finB);
}

struct Mot {
    qsizetype debut;
    qsizetype taille;
};

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t';
}

void decouperMots(QStringView texte, std::vector<Mot>& mots)
{
    mots.clear();
    qsizetype i = 0;
    while (i < texte.size()) {
        while (i < texte.size() && estBlanc(texte[i]))
            ++i;
        const qsizetype debut = i;
        while (i < texte.size() && !estBlanc(texte[i]))
            ++i;
        if (i > debut)
            mots.push_back({debut, i - debut});
    }
}

// Blancs avant le mot k (ou la fin quand k vaut le nombre de mots).
QStringView blancsAvant(QStringView texte, const std::vector<Mot>& mots, size_t k)
{
    const qsizetype debut = k == 0 ? 0 : mots[k - 1].debut + mots[k - 1].taille;
    const qsizetype fin = k < mots.size() ? mots[k].debut : texte.size();
    return texte.mid(debut, fin - debut);
}

} // namespace

QList<Ecart> Aligner(const QString& attendu, const QString& ecrit)
{
    QList<Ecart> ecarts;
    if (attendu == ecrit) {
        ajouter(ecarts, true, attendu, ecrit);
        return ecarts;
    }
    if (ecrit.isEmpty() || attendu.isEmpty()) {
        ajouter(ecarts, false, attendu, ecrit);
        return ecarts;
    }
    if (attendu.size() > LongueurMaxAlignee || ecrit.size() > LongueurMaxAlignee) {
        QStringView a(attendu);
        QStringView b(ecrit);
        const qsizetype debut = prefixeCommun(a, b);
        const qsizetype fin = suffixeCommun(a.mid(debut), b.mid(debut));
        ajouter(ecarts, true, a.first(debut), b.first(debut));
        ajouter(ecarts, false, a.sliced(debut, a.size() - debut - fin),
                b.sliced(debut, b.size() - debut - fin));
        ajouter(ecarts, true, a.last(fin), b.last(fin));
        return ecarts;
    }

    thread_local std::vector<Mot> motsA, motsB;
    decouperMots(attendu, motsA);
    decouperMots(ecrit, motsB);
    const size_t n = motsA.size();
    const size_t m = motsB.size();
    if (n <= 1 && m <= 1) {
        alignerLettres(ecarts, attendu, ecrit);
        return ecarts;
    }
    auto motA = [&](size_t i) { return QStringView(attendu).mid(motsA[i].debut, motsA[i].taille); };
    auto motB = [&](size_t j) { return QStringView(ecrit).mid(motsB[j].debut, motsB[j].taille); };

    // Mot à mot : un mot en trop ou en moins coûte ses lettres et son blanc, deux mots
    // mis en face coûtent leur distance.
    const size_t largeur = m + 1;
    thread_local std::vector<int> d;
    d.assign((n + 1) * largeur, 0);
    for (size_t j = 1; j <= m; ++j)
        d[j] = d[j - 1] + int(motsB[j - 1].taille) + 1;
    for (size_t i = 1; i <= n; ++i) {
        d[i * largeur] = d[(i - 1) * largeur] + int(motsA[i - 1].taille) + 1;
        for (size_t j = 1; j <= m; ++j)
            d[i * largeur + j] =
                std::min({d[(i - 1) * largeur + j] + int(motsA[i - 1].taille) + 1,
                          d[i * largeur + j - 1] + int(motsB[j - 1].taille) + 1,
                          d[(i - 1) * largeur + j - 1] + distance(motA(i - 1), motB(j - 1))});
    }

    // Mots collés ou coupés ("peut être", "la mie") : les mots ne se répondent pas, et
    // l'alignement lettre à lettre du texte entier coûte moins ; c'est lui qu'on montre.
    if (distance(attendu, ecrit) < d[n * largeur + m]) {
        alignerLettres(ecarts, attendu, ecrit);
        return ecarts;
    }

    enum Pas : char { Face, Ajouter, Enlever };
    std::vector<Pas> pas;
    size_t i = n;
    size_t j = m;
    while (i > 0 || j > 0) {
        const int ici = d[i * largeur + j];
        if (i > 0 && j > 0 &&
            ici == d[(i - 1) * largeur + j - 1] + distance(motA(i - 1), motB(j - 1))) {
            pas.push_back(Face);
            --i;
            --j;
        } else if (j > 0 && ici == d[i * largeur + j - 1] + int(motsB[j - 1].taille) + 1) {
            pas.push_back(Ajouter);
            --j;
        } else {
            pas.push_back(Enlever);
            --i;
        }
    }
    // Un mot en trop ou en moins emporte le blanc qui le précède.
    for (auto p = pas.rbegin(); p != pas.rend(); ++p) {
        if (*p == Face) {
            alignerLettres(ecarts, blancsAvant(attendu, motsA, i), blancsAvant(ecrit, motsB, j));
            alignerLettres(ecarts, motA(i), motB(j));
            ++i;
            ++j;
        } else if (*p == Enlever) {
            ajouter(ecarts, false, blancsAvant(attendu, motsA, i), {});
            ajouter(ecarts, false, motA(i), {});
            ++i;
        } else {
            ajouter(ecarts, false, {}, blancsAvant(ecrit, motsB, j));
            ajouter(ecarts, false, {}, motB(j));
            ++j;
        }
    }
    alignerLettres(ecarts, blancsAvant(attendu, motsA, n), blancsAvant(ecrit, motsB, m));
    return ecarts;
}

QString DifferenceEnTexte(const QList<Ecart>& ecarts)
{
    QString texte;
    for (const Ecart& e : ecarts) {
        switch (e.genre) {
        case GenreEcart::Garde:
            texte += e.attendu;
            break;
        case GenreEcart::Change:
            texte += u'[' + e.attendu + u'→' + e.ecrit + u']';
            break;
        case GenreEcart::Manque:
            texte += u"[-"_s + e.attendu + u']';
            break;
        case GenreEcart::Ajoute:
            texte += u"[+"_s + e.ecrit + u']';
            break;
        }
    }
    return texte;
}

} // namespace plumeson
