/*
 * Names the kinds of spelling mistake that separate a written answer from the expected one. The
 * closest accepted answer is chosen, both texts are cut into lower-case words, case weights and
 * punctuation, then the words are compared pair by pair, or as one run of letters when their
 * counts differ. Comparisons raise flags in one shared array: word tables first, then endings,
 * then sound, and letters last, once the sounds agree. Sound comes from the phonemiser when it
 * gives a usable answer, otherwise from a rough key built on the letters.
 */
#include "TypesErreurs.h"

#include "Phonemiseur.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

QString NomTypeErreur(TypeErreur type)
{
    switch (type) {
    case TypeErreur::Phonetique:
        return u"phonétique"_s;
    case TypeErreur::Phonogramme:
        return u"phonogramme"_s;
    case TypeErreur::MorphogrammeGrammatical:
        return u"morphogramme grammatical"_s;
    case TypeErreur::MorphogrammeLexical:
        return u"morphogramme lexical"_s;
    case TypeErreur::Homophone:
        return u"homophone"_s;
    case TypeErreur::Decoupage:
        return u"découpage"_s;
    case TypeErreur::MajusculePonctuation:
        return u"majuscule et ponctuation"_s;
    case TypeErreur::LettreMuetteDoublee:
        return u"lettre muette ou doublée"_s;
    case TypeErreur::Accent:
        return u"accent"_s;
    case TypeErreur::Autre:
        return u"autre"_s;
    }
    // With no default above, a compiler can point out a type that has no name yet; a value outside
    // the enum lands here and gives an empty string.
    return {};
}

QList<TypeErreur> TousLesTypesErreur()
{
    QList<TypeErreur> types;
    // The cast needs the enum values to run from 0 to NombreTypesErreur - 1 with no gap; the flag
    // array and enListe() rest on the same numbering.
    for (int i = 0; i < NombreTypesErreur; ++i)
        types.append(static_cast<TypeErreur>(i));
    return types;
}

QString TypesEnTexte(const QList<TypeErreur>& types)
{
    QString texte;
    for (TypeErreur type : types) {
        if (!texte.isEmpty())
            texte += u", "_s;
        texte += NomTypeErreur(type);
    }
    return texte;
}

namespace {

using Types = std::array<bool, NombreTypesErreur>;

// Raising a flag twice changes nothing: a text with three accent mistakes still gives one Accent.
void noter(Types& types, TypeErreur type)
{
    types[static_cast<int>(type)] = true;
}

// --- Lettres ---------------------------------------------------------------------------

QChar sansAccent(QChar c)
{
    // Handles lower case only: an accented capital comes back unchanged, so the text must be
    // lowered beforehand. œ and æ are left whole.
    switch (c.unicode()) {
    case u'à':
    case u'â':
    case u'ä':
        return u'a';
    case u'é':
    case u'è':
    case u'ê':
    case u'ë':
        return u'e';
    case u'î':
    case u'ï':
        return u'i';
    case u'ô':
    case u'ö':
        return u'o';
    case u'ù':
    case u'û':
    case u'ü':
        return u'u';
    case u'ÿ':
        return u'y';
    case u'ç':
        return u'c';
    default:
        return c;
    }
}

// y counts as a vowel wherever it stands. A null QChar, as read past the end of a word, does not.
bool estVoyelle(QChar c)
{
    switch (sansAccent(c).unicode()) {
    case u'a':
    case u'e':
    case u'i':
    case u'o':
    case u'u':
    case u'y':
    case u'œ':
    case u'æ':
        return true;
    default:
        return false;
    }
}

bool estSeparateur(QChar c)
{
    return c == u'\'' || c == u'-';
}

// Takes out the word cuts so that letters can be compared on their own: "l'école" and "lécole"
// both give "lécole".
QString sansSeparateurs(QStringView mot)
{
    QString lettres;
    lettres.reserve(mot.size());
    for (QChar c : mot)
        if (!estSeparateur(c) && c != u' ')
            lettres += c;
    return lettres;
}

// --- Alignement pondéré --------------------------------------------------------------
// Une lettre qui ne diffère que par l'accent coûte moins qu'une autre : "é" reste en face
// de "e", ce qui sépare l'accent du reste.

enum class Pas : char { Garde, Accent, Change, Manque, Ajoute };

struct PasAligne {
    Pas pas;
    qsizetype i; // lettre de l'attendu (sauf Ajoute)
    qsizetype j; // lettre de l'écrit (sauf Manque)
};

// Costs 0, 1 or 3, against 2 for a letter added or missing. A change at 3 stays below a removal
// plus an addition at 4, so two unlike letters can still face each other.
int coutChange(QChar a, QChar b)
{
    if (a == b)
        return 0;
    return sansAccent(a) == sansAccent(b) ? 1 : 3;
}

// Coût total de l'alignement (2 par lettre ajoutée ou enlevée) ; les pas dans l'ordre
// quand on les demande.
int aligner(QStringView x, QStringView y, std::vector<PasAligne>* pas = nullptr)
{
    const qsizetype n = x.size();
    const qsizetype m = y.size();
    const qsizetype largeur = m + 1;
    // d[i * largeur + j] is the lowest cost between the first i letters of x and the first j of y.
    // The buffer is kept between calls and resize() may leave old values in it, which is harmless
    // because each cell is written before it is read. "mangé" against "manger" costs 3: 1 for é
    // facing e, 2 for the added r.
    thread_local std::vector<int> d;
    d.resize((n + 1) * largeur);
    for (qsizetype j = 0; j <= m; ++j)
        d[j] = int(2 * j);
    for (qsizetype i = 1; i <= n; ++i) {
        d[i * largeur] = int(2 * i);
        for (qsizetype j = 1; j <= m; ++j)
            d[i * largeur + j] =
                std::min({d[(i - 1) * largeur + j] + 2, d[i * largeur + j - 1] + 2,
                          d[(i - 1) * largeur + j - 1] + coutChange(x[i - 1], y[j - 1])});
    }
    if (pas) {
        pas->clear();
        qsizetype i = n;
        qsizetype j = m;
        // Walks back from the last cell, so the steps come out reversed and are turned round
        // afterwards. On equal costs a missing or added letter is preferred to a change: "eau"
        // against "o" gives e changed into o, then a and u missing. Along the edges of the table
        // the cost is 2 per letter, so the last branch is reached only with i and j both above 0.
        while (i > 0 || j > 0) {
            const int ici = d[i * largeur + j];
            if (i > 0 && j > 0 &&
                ici == d[(i - 1) * largeur + j - 1] + coutChange(x[i - 1], y[j - 1]) &&
                coutChange(x[i - 1], y[j - 1]) < 3) {
                pas->push_back({x[i - 1] == y[j - 1] ? Pas::Garde : Pas::Accent, i - 1, j - 1});
                --i;
                --j;
            } else if (i > 0 && ici == d[(i - 1) * largeur + j] + 2) {
                pas->push_back({Pas::Manque, i - 1, j});
                --i;
            } else if (j > 0 && ici == d[i * largeur + j - 1] + 2) {
                pas->push_back({Pas::Ajoute, i, j - 1});
                --j;
            } else {
                pas->push_back({Pas::Change, i - 1, j - 1});
                --i;
                --j;
            }
        }
        std::reverse(pas->begin(), pas->end());
    }
    return d[n * largeur + m];
}

// Looks at letters that face each other in the alignment, so the lengths may differ: in "mangé"
// against "manger" é faces e and the answer is yes, the r being counted as added.
bool accentDifferent(QStringView x, QStringView y)
{
    thread_local std::vector<PasAligne> pas;
    aligner(x, y, &pas);
    return std::any_of(pas.begin(), pas.end(),
                       [](const PasAligne& p) { return p.pas == Pas::Accent; });
}

// Mots collés ou coupés : deux lettres voisines de l'attendu restées voisines dans
// l'écrit, mais séparées autrement (blanc, apostrophe, trait d'union ou rien).
bool coupesDifferentes(QStringView x, QStringView y)
{
    // apres holds, for each letter, the separator that follows it, or a zero character when there
    // is none, so it keeps the length of sorties. Of several separators in a row the last is kept;
    // those before the first letter are dropped.
    auto lettres = [](QStringView texte, QString& sorties, QString& apres) {
        for (QChar c : texte) {
            if (estSeparateur(c) || c == u' ') {
                if (!apres.isEmpty())
                    apres.back() = c;
            } else {
                sorties += c;
                apres += QChar(u'\0');
            }
        }
    };
    QString lx, ax, ly, ay;
    lettres(x, lx, ax);
    lettres(y, ly, ay);
    if (ax == ay && lx.size() == ly.size())
        return false;
    thread_local std::vector<PasAligne> pas;
    aligner(lx, ly, &pas);
    for (size_t k = 0; k + 1 < pas.size(); ++k) {
        const PasAligne& p = pas[k];
        const PasAligne& q = pas[k + 1];
        const bool enFace = p.pas != Pas::Manque && p.pas != Pas::Ajoute;
        const bool suivantEnFace = q.pas != Pas::Manque && q.pas != Pas::Ajoute;
        // Both letters must face one in the other text, otherwise the place of the cut can't be
        // told. For "l'école" against "lécole", l and é are matched, but an apostrophe follows the
        // first l and nothing follows the second, so the cut differs.
        if (enFace && suivantEnFace && ax[p.i] != ay[p.j])
            return true;
    }
    return false;
}

// --- Tables de mots ------------------------------------------------------------------

// Homophones grammaticaux : les petits mots qu'on apprend à distinguer par le sens.
constexpr const char16_t* famillesGrammaticales[] = {
    u"a|à|as",
    u"et|est|es",
    u"on|ont",
    u"son|sont",
    u"ou|où",
    u"ce|se",
    u"ces|ses|c'est|s'est|sait|sais",
    u"la|là|l'a|l'as",
    u"leur|leurs",
    u"mes|mais|met|mets|m'est",
    u"peu|peut|peux",
    u"quand|quant|qu'en",
    u"ni|n'y",
    u"si|s'y|ci",
    u"sans|s'en|c'en",
    u"dans|d'en",
    u"quel|quelle|quels|quelles|qu'elle|qu'elles",
    u"sur|sûr",
    u"du|dû",
    u"ma|m'a|m'as",
    u"ta|t'a|t'as",
    u"mon|m'ont",
    u"ton|t'ont",
    u"tes|t'es",
    u"sa|ça|çà",
    u"notre|nôtre",
    u"votre|vôtre",
    u"tout|tous",
    u"près|prêt",
    u"soi|soit|sois|soient",
    u"cet|cette",
    u"c'était|s'était",
    u"or|hors",
    u"voir|voire",
    u"davantage|d'avantage",
};

// Homophones lexicaux : les familles les plus courantes à l'école. Avec le phonémiseur,
// ce sont aussi les mots connus dont le son décide.
constexpr const char16_t* famillesLexicales[] = {
    u"vin|vingt|vain|vins|vint|vainc",
    u"verre|vert|vers|ver|vair",
    u"mer|mère|maire",
    u"cent|sang|sent|sans",
    u"pain|pin|peint",
    u"cou|coup|coût",
    u"fois|foi|foie",
    u"voix|voie|vois|voit",
    u"mot|maux",
    u"conte|compte|comte",
    u"chant|champ",
    u"chaîne|chêne",
    u"cœur|chœur",
    u"pois|poids",
    u"tant|temps|tend|taon",
    u"faim|fin|feint",
    u"père|paire|perd|pair",
    u"sel|selle|celle",
    u"seau|sot|saut|sceau",
    u"dent|dans",
    u"cour|court|cours",
    u"port|porc|pore",
    u"lait|laid",
    u"nid|nie",
    u"roue|roux",
    u"toi|toit",
    u"pot|peau",
    u"pâte|patte",
    u"tache|tâche",
    u"boue|bout",
    u"car|quart",
    u"hôtel|autel",
    u"haut|eau|au|oh",
    u"col|colle",
    u"sol|sole",
    u"poing|point",
    u"ancre|encre",
    u"air|aire|ère|erre",
    u"cygne|signe",
    u"bal|balle",
    u"mal|malle|mâle",
    u"cane|canne",
    u"plaine|pleine",
    u"reine|renne|rêne",
    u"sain|saint|sein",
    u"maître|mètre|mettre",
    u"vent|vend",
    u"dé|dès|dais",
    u"thé|té",
    u"bon|bond",
    u"mai|mais|mets|met",
    u"chair|chaire|cher|chère",
    u"cor|corps",
    u"mur|mûr|mûre",
    u"pause|pose",
    u"prix|pris|prie",
    u"tante|tente",
    u"vice|vis",
    u"amande|amende",
    u"balade|ballade",
    u"sale|salle",
    u"fard|phare",
    u"faux|faut",
    u"ton|thon",
    u"sept|set|cet|cette",
    u"pouce|pousse",
    u"lit|lie",
    u"houx|ou|où",
};

// N is deduced from the table, so a family can be added without updating a count. insert()
// replaces an existing value: a word listed in two families of one table would belong to the last.
// The number stored is the row, and rows of the two tables are not comparable.
template <size_t N> QHash<QString, int> indexer(const char16_t* const (&familles)[N])
{
    QHash<QString, int> index;
    for (size_t f = 0; f < N; ++f)
        for (const QString& mot : QStringView(familles[f]).toString().split(u'|'))
            index.insert(mot, int(f));
    return index;
}

// Gives -1 for an unknown word. Two unknown words therefore get equal numbers, so callers check
// for 0 or more before trusting an equality.
int familleGrammaticale(const QString& mot)
{
    static const QHash<QString, int> index = indexer(famillesGrammaticales);
    return index.value(mot, -1);
}

int familleLexicale(const QString& mot)
{
    static const QHash<QString, int> index = indexer(famillesLexicales);
    return index.value(mot, -1);
}

bool motConnu(const QString& mot)
{
    return familleLexicale(mot) >= 0 || familleGrammaticale(mot) >= 0;
}

bool estPronomSujet(QStringView mot)
{
    static const QStringList pronoms = {u"je"_s,   u"tu"_s,   u"il"_s,  u"elle"_s,  u"on"_s,
                                        u"nous"_s, u"vous"_s, u"ils"_s, u"elles"_s, u"qui"_s};
    return pronoms.contains(mot);
}

// --- Le son deviné sur les lettres ----------------------------------------------------
// Sans phonémiseur : une clé grossière où deux graphies d'un même son se rejoignent
// (ai/è/é, o/au/eau, ph/f, c/k/qu, s/ss/ç, an/en...). Codes : e pour é/è, @ pour e muet
// prononcé, 1 2 3 4 pour in eu an on, S pour ch, Z pour j, N pour gn, u pour ou, y pour u.

bool finMuette(QStringView reste, QChar avant)
{
    // reste must be the whole end of the word: in "doigts" the test succeeds at "gts", while in
    // "table" it is given "table" and fails.
    static const QStringList muettes = {u"s"_s,   u"t"_s,  u"d"_s,  u"x"_s,  u"z"_s,
                                        u"p"_s,   u"ts"_s, u"ds"_s, u"ps"_s, u"gt"_s,
                                        u"gts"_s, u"ct"_s, u"cts"_s};
    if (muettes.contains(reste))
        return true;
    // "banc", "long" : la consonne après une nasale.
    return (reste == u"c" || reste == u"g" || reste == u"cs" || reste == u"gs") &&
           (avant == u'n' || avant == u'm');
}

// "bon" is nasal at o because n ends the word, "enfant" at e because f follows the n, but "bonne"
// is not because a second n follows. i is the vowel that touches the n or m, so for "ain" the
// caller passes the place of the i.
bool estNasale(QStringView mot, qsizetype i)
{
    // Voyelle suivie de n ou m, sans voyelle ni seconde n/m derrière.
    if (i + 1 >= mot.size() || (mot[i + 1] != u'n' && mot[i + 1] != u'm'))
        return false;
    if (i + 2 >= mot.size())
        return true;
    const QChar apres = mot[i + 2];
    return !estVoyelle(apres) && apres != u'n' && apres != u'm' && apres != u'h';
}

// Reads the word from left to right and appends to cle, so the keys of several words can be
// chained. The order of the tests is part of the rules: long spellings come before the shorter
// ones they contain. "chapeau" gives S, a, p, then o for eau; "chapo" gives the same Sapo.
void cleDuMot(QStringView m, QString& cle)
{
    const qsizetype n = m.size();
    // Gives a null QChar past the end, so the rules below can look one or two letters ahead
    // without checking the length.
    auto a = [&](qsizetype k) { return k < n ? m[k] : QChar(); };
    auto suit = [&](qsizetype k, QStringView s) { return m.mid(k).startsWith(s); };
    auto molle = [&](qsizetype k) {
        const QChar c = a(k);
        return c == u'e' || c == u'i' || c == u'y' || c == u'é' || c == u'è' || c == u'ê';
    };
    bool voyelleVue = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = m[i];
        const QStringView reste = m.mid(i);
        // A silent ending stops the reading, but only once a vowel has been seen: "grand" gives
        // gr3 and drops its d, while the lone d of "d'eau", read as a word by itself, keeps its
        // sound.
        if (voyelleVue && i > 0 && !estVoyelle(c) && finMuette(reste, m[i - 1]))
            break;
        if (estVoyelle(c)) {
            // True for the first vowel of the word. It separates "mer", whose r is kept, from
            // "chanter", whose er gives e, and lets "le" keep an @ where the final e of "table"
            // gives nothing.
            const bool premiere = !voyelleVue;
            voyelleVue = true;
            if (suit(i, u"eau")) {
                cle += u'o';
                i += 3;
            } else if (suit(i, u"au")) {
                cle += u'o';
                i += 2;
            } else if ((suit(i, u"ai") || suit(i, u"ei")) && estNasale(m, i + 1)) {
                // Tested before the plain ai, which would otherwise take the first two letters and
                // leave the n as a consonant: "pain" gives p1, as "pin" does.
                cle += u'1';
                i += 3;
            } else if (suit(i, u"ai") || suit(i, u"aî") || suit(i, u"ei")) {
                cle += u'e';
                i += 2;
            } else if (suit(i, u"oi") && estNasale(m, i + 1)) {
                cle += u"w1"_s;
                i += 3;
            } else if (suit(i, u"oi") || suit(i, u"oî") || suit(i, u"oy")) {
                cle += u"wa"_s;
                i += 2;
            } else if (suit(i, u"ou") || suit(i, u"où") || suit(i, u"oû")) {
                cle += u'u';
                i += 2;
            } else if (suit(i, u"œu") || suit(i, u"eu") || suit(i, u"eû")) {
                cle += u'2';
                i += 2;
            } else if (c == u'œ') {
                cle += u'2';
                ++i;
            } else if ((c == u'e' || c == u'a') && estNasale(m, i)) {
                // "chien", "lycéen" : en après i ou é se dit in.
                const bool in = c == u'e' && i > 0 &&
                                (m[i - 1] == u'i' || m[i - 1] == u'é' || m[i - 1] == u'y');
                cle += in ? u'1' : u'3';
                i += 2;
            } else if ((c == u'i' || c == u'y' || c == u'u') && estNasale(m, i)) {
                cle += u'1';
                i += 2;
            } else if (c == u'o' && estNasale(m, i)) {
                cle += u'4';
                i += 2;
            } else if (c == u'e' && i + 2 == n &&
                       (m[i + 1] == u'z' || m[i + 1] == u't' || (m[i + 1] == u'r' && !premiere))) {
                // "chanter", "chantez", "poulet"
                cle += u'e';
                i += 2;
            } else if (c == u'e' && i + 2 == n && m[i + 1] == u's') {
                // "les", "mes" se disent é ; ailleurs le pluriel se tait.
                if (premiere)
                    cle += u'e';
                i += 2;
            } else if (c == u'e' && i + 1 == n) {
                if (premiere)
                    cle += u'@';
                ++i;
            } else if (c == u'e') {
                // e suivi de deux consonnes (belle, sel) : è ; sinon e muet prononcé.
                const QChar c1 = a(i + 1);
                const QChar c2 = a(i + 2);
                // A consonant followed by r, l or h leaves the syllable open: "secret" gives
                // s@kre. A single last consonant closes it, as in "sel", and so does the st of
                // "reste".
                const bool ferme =
                    !c1.isNull() && !estVoyelle(c1) &&
                    ((!c2.isNull() && !estVoyelle(c2) && c2 != u'r' && c2 != u'l' && c2 != u'h') ||
                     c2.isNull());
                cle += ferme ? u'e' : u'@';
                ++i;
            } else if (c == u'y') {
                cle += u'i';
                ++i;
            } else if (sansAccent(c) == u'u') {
                cle += u'y';
                ++i;
            } else if (c == u'i' && suit(i, u"ill") && i > 0) {
                // After a vowel the i has no sound of its own: "nouille" gives nuj, while "fille"
                // gives fij.
                cle += estVoyelle(m[i - 1]) ? u"j"_s : u"ij"_s;
                i += 3;
            } else {
                cle += sansAccent(c);
                ++i;
            }
            continue;
        }
        // Consonnes.
        if (c == u'h') {
            // The h of ch, sh and ph doesn't get here, since those pairs are taken from their
            // first letter.
            ++i;
        } else if (suit(i, u"ch") || suit(i, u"sh")) {
            cle += u'S';
            i += 2;
        } else if (suit(i, u"ph")) {
            cle += u'f';
            i += 2;
        } else if (suit(i, u"gn")) {
            cle += u'N';
            i += 2;
        } else if (suit(i, u"qu") || suit(i, u"ck")) {
            cle += u'k';
            i += 2;
        } else if (suit(i, u"tion") && i > 0 && m[i - 1] != u's') {
            // "nation" gives nasj4. After an s, as in "question", the t keeps its sound and goes
            // through the ordinary rules.
            cle += u"sj4"_s;
            i += 4;
        } else if (c == u'q' || c == u'k') {
            cle += u'k';
            ++i;
        } else if (suit(i, u"cc") && molle(i + 2)) {
            cle += u"ks"_s;
            i += 2;
        } else if (c == u'c') {
            cle += molle(i + 1) ? u's' : u'k';
            ++i;
        } else if (c == u'ç') {
            cle += u's';
            ++i;
        } else if (suit(i, u"gu") && molle(i + 2)) {
            cle += u'g';
            i += 2;
        } else if (suit(i, u"ge") && (a(i + 2) == u'a' || a(i + 2) == u'o' || a(i + 2) == u'u')) {
            // The e only softens the g and is used up with it: "pigeon" gives piZ4.
            cle += u'Z';
            i += 2;
        } else if (c == u'g') {
            cle += molle(i + 1) ? u'Z' : u'g';
            ++i;
        } else if (c == u'j') {
            cle += u'Z';
            ++i;
        } else if (suit(i, u"ss")) {
            cle += u's';
            i += 2;
        } else if (suit(i, u"sc") && molle(i + 2)) {
            cle += u's';
            i += 2;
        } else if (c == u's') {
            // ss has been taken earlier, so a single s between two vowels can be read z: "poison"
            // gives pwaz4 and "poisson" pwas4.
            const bool entreVoyelles = i > 0 && estVoyelle(m[i - 1]) && estVoyelle(a(i + 1));
            cle += entreVoyelles ? u'z' : u's';
            ++i;
        } else if (c == u'x') {
            cle += (i == 1 && m[0] == u'e' && estVoyelle(a(2))) ? u"gz"_s : u"ks"_s;
            ++i;
        } else if (a(i + 1) == c) {
            // Consonne doublée : un seul son.
            ++i;
        } else {
            cle += c;
            ++i;
        }
    }
}

QString cleSonore(QStringView texte)
{
    QString cle;
    cle.reserve(texte.size());
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= texte.size(); ++i) {
        // One step past the end closes the last word like the others; the size test comes first
        // and keeps texte[i] from being read there. Keys are joined with no mark between words, so
        // "l'école" and "lécole" both give lekol and a wrong cut does not pass for another sound.
        if (i == texte.size() || texte[i] == u' ' || estSeparateur(texte[i])) {
            if (i > debut)
                cleDuMot(texte.mid(debut, i - debut), cle);
            debut = i + 1;
        }
    }
    return cle;
}

// --- Le son, au plus juste et au moindre coût ------------------------------------------
// Le texte entier est demandé une fois ; les mots un à un seulement quand plusieurs mots
// diffèrent et que les textes ne sonnent pas pareil.
class Sons {
public:
    // Keeps references to the two texts, which must live as long as this object. An absent or
    // unavailable phonemiser becomes null here, leaving one case to test afterwards. paires is the
    // number of word pairs that differ.
    Sons(Phonemiseur* phonemiseur, const QString& attendu, const QString& ecrit, int paires)
        : m_phonemiseur(phonemiseur && phonemiseur->disponible() ? phonemiseur : nullptr),
          m_attendu(attendu), m_ecrit(ecrit), m_paires(paires)
    {
    }

    bool memeSon(const QString& x, const QString& y)
    {
        if (m_phonemiseur) {
            // Asked at the first call and not again, even if no usable answer comes back; m_texte
            // then stays empty and the words are asked for one by one.
            if (!m_texteVu) {
                m_texteVu = true;
                const QString a = phonemes(m_attendu);
                const QString e = phonemes(m_ecrit);
                if (!a.isEmpty() && !e.isEmpty())
                    m_texte = a == e;
            }
            // Equal sounds for the whole text are taken to hold for each pair. Different sounds
            // can be blamed on a pair only when no other pair differs; with two or more, each is
            // asked for by itself.
            if (m_texte && (m_paires == 1 || *m_texte))
                return *m_texte;
            const QString px = phonemes(x);
            const QString py = phonemes(y);
            if (!px.isEmpty() && !py.isEmpty())
                return px == py;
        }
        // Reached without a phonemiser, or when either word got no usable answer. Both are then
        // judged on their letters, so a phoneme string is not compared with a letter key.
        return cleSonore(x) == cleSonore(y);
    }

    bool avecPhonemiseur() const { return m_phonemiseur; }

private:
    QString phonemes(const QString& texte)
    {
        const QString bruts = m_phonemiseur->phonemes(texte);
        // "(en)" : la synthèse a lu le mot comme un mot anglais ("rythme"), son avis ne
        // vaut rien ici ; les lettres décident.
        if (bruts.contains(u'('))
            return {};
        return PhonemesRapproches(bruts);
    }

    Phonemiseur* m_phonemiseur;
    const QString& m_attendu;
    const QString& m_ecrit;
    int m_paires;
    bool m_texteVu = false;
    std::optional<bool> m_texte;
};

// --- Les fins de mots qui marquent l'accord --------------------------------------------

bool estMarqueAccord(QStringView fin)
{
    static const QStringList marques = {
        u""_s,    u"s"_s,   u"x"_s,     u"e"_s,   u"es"_s,   u"nt"_s,   u"ent"_s,
        u"é"_s,   u"ée"_s,  u"és"_s,    u"ées"_s, u"er"_s,   u"ez"_s,   u"ai"_s,
        u"ais"_s, u"ait"_s, u"aient"_s, u"eai"_s, u"eais"_s, u"eait"_s, u"eaient"_s};
    return marques.contains(fin);
}

bool estFinVerbale(QStringView fin)
{
    return fin == u"t" || fin == u"d" || fin == u"ts" || fin == u"ds";
}

// SiLeSonChange is a pending answer: finDAccord() has no access to the sounds, so analyserMot()
// turns it into Grammatical when the two words sound different and into Aucun when they don't.
enum class Morphogramme { Aucun, Grammatical, Lexical, SiLeSonChange };

// Mots sans pluriel dont le s ou le x final est au mot.
bool estInvariable(QStringView mot)
{
    static const QStringList invariables = {
        u"dans"_s,     u"sous"_s,       u"puis"_s,      u"depuis"_s,    u"toujours"_s, u"jamais"_s,
        u"alors"_s,    u"après"_s,      u"près"_s,      u"très"_s,      u"plus"_s,     u"moins"_s,
        u"vers"_s,     u"parfois"_s,    u"autrefois"_s, u"longtemps"_s, u"mais"_s,     u"dehors"_s,
        u"ailleurs"_s, u"volontiers"_s, u"tandis"_s,    u"hors"_s,      u"certes"_s,   u"jadis"_s};
    return invariables.contains(mot);
}

// Un seul nom derrière : son s, son x ou son z final est au mot, pas au pluriel.
bool estDeterminantSingulier(QStringView mot)
{
    static const QStringList singuliers = {
        u"le"_s,   u"la"_s,     u"l'"_s,   u"un"_s,     u"une"_s,   u"ma"_s,
        u"ta"_s,   u"sa"_s,     u"mon"_s,  u"ton"_s,    u"son"_s,   u"ce"_s,
        u"cet"_s,  u"cette"_s,  u"du"_s,   u"au"_s,     u"notre"_s, u"votre"_s,
        u"leur"_s, u"chaque"_s, u"quel"_s, u"quelle"_s, u"aucun"_s, u"aucune"_s};
    return singuliers.contains(mot);
}

bool estDeterminant(QStringView mot)
{
    static const QStringList pluriels = {u"les"_s, u"des"_s, u"mes"_s, u"tes"_s,   u"ses"_s,
                                         u"ces"_s, u"nos"_s, u"vos"_s, u"leurs"_s, u"aux"_s};
    return estDeterminantSingulier(mot) || pluriels.contains(mot);
}

// Pluriels en -aux : "chevals", "chevaus" pour "chevaux".
bool estFinEnAux(QStringView fin)
{
    return fin == u"aux" || fin == u"al" || fin == u"als" || fin == u"aus" || fin == u"ail" ||
           fin == u"ails";
}

// x et y ne diffèrent que par une marque d'accord ou de conjugaison en fin de mot.
Morphogramme finDAccord(QStringView x, QStringView y, bool apresPronom, bool apresDeterminant,
                        bool apresSingulier, bool motSeul)
{
    // "le bras" écrit "le bra", "le nez" écrit "le ne" : la lettre finale oubliée est celle
    // du mot, aucun accord n'est en jeu.
    if (apresSingulier && y.size() + 1 == x.size() && x.startsWith(y) &&
        (x.back() == u's' || x.back() == u'x' || x.back() == u'z'))
        return Morphogramme::Lexical;
    // Starts at the first letter that differs, then gives back up to three shared letters, keeping
    // at least two, until both endings are recognised. "chevaux" and "chevals" share cheva; ux and
    // ls are no endings, but one letter back aux and als both are, so the answer is Grammatical.
    qsizetype commun = 0;
    while (commun < x.size() && commun < y.size() && x[commun] == y[commun])
        ++commun;
    // On recule un peu : "chantent"/"chante" partagent "chante", "mangé"/"manger" "mang".
    for (qsizetype k = commun; k >= 2 && k >= commun - 3; --k) {
        const QStringView fx = x.mid(k);
        const QStringView fy = y.mid(k);
        const bool accord =
            (estMarqueAccord(fx) && estMarqueAccord(fy)) || (estFinEnAux(fx) && estFinEnAux(fy));
        // After a subject pronoun t, d, ts and ds count as verb endings too, provided the other
        // side is also an ending. "il prens" for "il prend" compares d with s and is Grammatical;
        // without the pronoun, d would not be accepted.
        const bool verbale = apresPronom && (accord || estFinVerbale(fx) || estFinVerbale(fy)) &&
                             (estMarqueAccord(fx) || estFinVerbale(fx)) &&
                             (estMarqueAccord(fy) || estFinVerbale(fy));
        if (!accord && !verbale)
            continue;
        const bool nt = fx.endsWith(u"nt") || fy.endsWith(u"nt");
        // An ending in nt needs at least three letters before it to pass for an agreement: "lent"
        // against "les" leaves only le, and is not taken for a verb form.
        if (nt && k < 3)
            continue;
        // Un mot dicté seul garde son s ou son x final : "souris", "prix" ; un mot
        // invariable aussi.
        const bool sOuX = (fx == u"s" || fx == u"x") && fy.isEmpty();
        if ((motSeul && sOuX) || (estInvariable(x) && (sOuX || fx.isEmpty())))
            return Morphogramme::Lexical;
        // Un e après une consonne : le féminin s'entend ("petite") ; sinon c'est le e du
        // mot ("école"). Après une voyelle, un nom ("la fée", "tortue" dicté seul) a son e
        // à lui ; "partie" après "est" est accordé.
        const bool e = (fx == u"e" && fy.isEmpty()) || (fy == u"e" && fx.isEmpty());
        if (e && (!estVoyelle(x[k - 1]) || motSeul || apresDeterminant))
            return Morphogramme::SiLeSonChange;
        return Morphogramme::Grammatical;
    }
    return Morphogramme::Aucun;
}

// --- Un mot contre un mot -----------------------------------------------------------

struct Contexte {
    // Held by reference so that the word pairs of a text share one Sons, and with it the answer
    // kept for the whole text.
    Sons& sons;
    bool motSeul;
};

// Names one group of differences between two words already judged to sound alike. sx and sy are
// the letters on each side; when one is empty, letters were added or left out, otherwise one
// spelling replaced another. "bateau" against "bato" sets eau against o, hence Phonogramme.
void classerSegment(QStringView x, QStringView y, qsizetype debutX, qsizetype finX,
                    qsizetype debutY, qsizetype finY, bool apresPronom, bool motSeul, Types& types)
{
    const QStringView sx = x.mid(debutX, finX - debutX);
    const QStringView sy = y.mid(debutY, finY - debutY);
    const QStringView seul = sx.isEmpty() ? sy : sy.isEmpty() ? sx : QStringView();
    const bool enFin = finX == x.size() && finY == y.size();
    const auto sansVoyelle = [](QStringView t) {
        return std::none_of(t.begin(), t.end(), [](QChar c) { return estVoyelle(c); });
    };
    if (seul.isEmpty()) {
        // "chocolas" : une lettre muette finale pour une autre.
        const QChar avant = debutX > 0 ? x[debutX - 1] : QChar();
        if (enFin && sansVoyelle(sx) && sansVoyelle(sy) && finMuette(sx, avant) &&
            finMuette(sy, avant))
            noter(types, apresPronom ? TypeErreur::MorphogrammeGrammatical
                                     : TypeErreur::MorphogrammeLexical);
        else
            noter(types, TypeErreur::Phonogramme);
        return;
    }
    const bool consonnes = sansVoyelle(seul);
    if (enFin && consonnes) {
        const QStringView mot = sx.isEmpty() ? y : x;
        // The letter before the ending is read in the word that has the extra letters, because
        // finMuette() accepts c and g only after n or m. The test below also lets a lone c or g
        // through elsewhere: the sounds being equal, the c missing from "tabac" is a silent letter
        // of the word.
        const QChar avant = mot.size() > seul.size() ? mot[mot.size() - seul.size() - 1] : QChar();
        if (finMuette(seul, avant) || seul == u"c" || seul == u"g") {
            // Le s ou le x final d'un mot dans une phrase marque le pluriel ; seul, il est
            // au mot ("souris"). Après un pronom, t et d sont la conjugaison.
            const bool pluriel = seul.endsWith(u's') || seul.endsWith(u'x');
            if (apresPronom) {
                noter(types, TypeErreur::MorphogrammeGrammatical);
            } else if (pluriel && !(motSeul && sy.isEmpty()) && !estInvariable(x)) {
                noter(types, TypeErreur::MorphogrammeGrammatical);
                if (seul.size() > 1) // "enfan" : le t du mot et le s du pluriel
                    noter(types, TypeErreur::MorphogrammeLexical);
            } else {
                noter(types, TypeErreur::MorphogrammeLexical);
            }
            return;
        }
    }
    if (consonnes) {
        // Consonne doublée, h, lettre étymologique : rien ne change au son.
        noter(types, TypeErreur::LettreMuetteDoublee);
        return;
    }
    // Un e muet devant une consonne ("remerciement") ou en fin ("école", "fée") ;
    // ailleurs la voyelle fait partie d'une graphie du son ("bateau").
    const QStringView mot = sx.isEmpty() ? y : x;
    // Place just after the group in the word that holds the extra letters. It can equal the length
    // of the word, so the test for the end must come before mot[fin] is read.
    const qsizetype fin = sx.isEmpty() ? finY : finX;
    if (seul == u"e" && (fin == mot.size() || !estVoyelle(mot[fin]))) {
        noter(types, TypeErreur::LettreMuetteDoublee);
        return;
    }
    noter(types, TypeErreur::Phonogramme);
}

// Même son, lettres différentes : chaque groupe d'écarts dit sa nature.
void classerLettres(QStringView x, QStringView y, bool apresPronom, bool motSeul, Types& types)
{
    thread_local std::vector<PasAligne> pas;
    aligner(x, y, &pas);
    // Une consonne doublée oubliée ou ajoutée se classe seule, même au milieu d'autres
    // écarts ("fame" pour "femme" : une graphie et une lettre doublée).
    const auto doublee = [&](const PasAligne& q) {
        // Both neighbours are examined because the alignment may leave out either of the twin
        // letters. In "femme" against "fame" the first m is missing and the next one matches, so
        // the m counts as doubled and e facing a is left as a group of its own.
        const QStringView mot = q.pas == Pas::Manque ? x : y;
        const qsizetype n = q.pas == Pas::Manque ? q.i : q.j;
        if ((q.pas != Pas::Manque && q.pas != Pas::Ajoute) || estVoyelle(mot[n]))
            return false;
        return (n > 0 && mot[n - 1] == mot[n]) || (n + 1 < mot.size() && mot[n + 1] == mot[n]);
    };
    // An accent closes a group but raises no flag here: analyserMot() has already noted it.
    const auto horsSegment = [&](const PasAligne& q) {
        return q.pas == Pas::Garde || q.pas == Pas::Accent || doublee(q);
    };
    const std::vector<PasAligne>& copie = pas;
    size_t k = 0;
    // i and j point to the next unread letter of each word. A missing letter moves only i and an
    // added one only j, which is how a group comes to have an empty side.
    qsizetype i = 0;
    qsizetype j = 0;
    while (k < copie.size()) {
        const PasAligne& p = copie[k];
        if (horsSegment(p)) {
            if (doublee(p))
                noter(types, TypeErreur::LettreMuetteDoublee);
            if (p.pas != Pas::Ajoute)
                i = p.i + 1;
            if (p.pas != Pas::Manque)
                j = p.j + 1;
            ++k;
            continue;
        }
        const qsizetype debutX = i;
        const qsizetype debutY = j;
        while (k < copie.size() && !horsSegment(copie[k])) {
            const PasAligne& q = copie[k];
            if (q.pas != Pas::Ajoute)
                i = q.i + 1;
            if (q.pas != Pas::Manque)
                j = q.j + 1;
            ++k;
        }
        classerSegment(x, y, debutX, i, debutY, j, apresPronom, motSeul, types);
    }
}

bool liaisonCollee(QStringView precedent, QStringView x, QStringView y)
{
    // y must be x with one letter in front, and x must start with a vowel. In "les zenfants" the z
    // fits the s that ends "les". The first word of a text has nothing before it and never
    // qualifies.
    if (precedent.isEmpty() || y.size() != x.size() + 1 || !y.endsWith(x) || x.isEmpty() ||
        !estVoyelle(x[0]))
        return false;
    const QChar fin = precedent.back();
    switch (y[0].unicode()) {
    case u'z':
        return fin == u's' || fin == u'x' || fin == u'z';
    case u'n':
        return fin == u'n';
    case u't':
        return fin == u't' || fin == u'd';
    default:
        return false;
    }
}

// Tries the readings in a fixed order and stops at the first that explains the pair: grammatical
// homophone, lexical homophone, ending, sound, letters. A wrong cut doesn't stop the search unless
// the letters are then equal, so it can come with another type.
void analyserMot(const QString& x, const QString& y, const QString& precedent, Contexte& contexte,
                 Types& types)
{
    if (x == y)
        return;
    const bool accent = accentDifferent(x, y);
    const int famille = familleGrammaticale(x);
    // "à" for "a" gets Homophone and Accent, "est" for "et" gets Homophone alone.
    if (famille >= 0 && famille == familleGrammaticale(y)) {
        noter(types, TypeErreur::Homophone);
        if (accent)
            noter(types, TypeErreur::Accent);
        return;
    }
    if (coupesDifferentes(x, y))
        noter(types, TypeErreur::Decoupage);
    const QString lx = sansSeparateurs(x);
    QString ly = sansSeparateurs(y);
    // Keeps its separators for the sound, while ly has lost them for the letters. A liaison letter
    // is taken off both, so that it is not counted a second time as a sound mistake.
    QString sansLiaison = y;
    // La liaison prise dans le mot : "les zenfants", "un navion".
    if (liaisonCollee(precedent, lx, ly)) {
        noter(types, TypeErreur::Decoupage);
        ly.remove(0, 1);
        sansLiaison.remove(0, 1);
    }
    if (lx == ly)
        return;

    // With a phonemiser, two words from the tables that sound alike are homophones even if their
    // families differ. Without one they must share a lexical family, as "vert" and "verre" do.
    const bool homophoneLexical =
        contexte.sons.avecPhonemiseur()
            ? motConnu(lx) && motConnu(ly) && contexte.sons.memeSon(x, sansLiaison)
            : familleLexicale(lx) >= 0 && familleLexicale(lx) == familleLexicale(ly);
    if (homophoneLexical) {
        noter(types, TypeErreur::Homophone);
        if (accent)
            noter(types, TypeErreur::Accent);
        return;
    }

    const bool apresPronom = estPronomSujet(precedent);
    // "l'avis" : le déterminant est dans le mot.
    const bool apresSingulier = estDeterminantSingulier(precedent) || x.startsWith(u"l'");
    Morphogramme morpho = finDAccord(lx, ly, apresPronom, estDeterminant(precedent), apresSingulier,
                                     contexte.motSeul);
    // On the letter key "petite" gives p@tit and "petit" p@ti: the feminine is heard, so
    // Grammatical. "école" without its e sounds the same, goes on to the letters and ends as
    // LettreMuetteDoublee.
    if (morpho == Morphogramme::SiLeSonChange)
        morpho =
            contexte.sons.memeSon(x, sansLiaison) ? Morphogramme::Aucun : Morphogramme::Grammatical;
    // Returns before the accent is noted: "manger" for "mangé" is MorphogrammeGrammatical alone,
    // although é faces e.
    if (morpho != Morphogramme::Aucun) {
        noter(types, morpho == Morphogramme::Grammatical ? TypeErreur::MorphogrammeGrammatical
                                                         : TypeErreur::MorphogrammeLexical);
        return;
    }

    if (accent)
        noter(types, TypeErreur::Accent);
    // Once the sound differs the letters are not classed, since classerLettres() takes for granted
    // that both words are pronounced alike.
    if (!contexte.sons.memeSon(x, sansLiaison)) {
        noter(types, TypeErreur::Phonetique);
        return;
    }
    classerLettres(lx, ly, apresPronom, contexte.motSeul, types);
}

// --- Le texte entier -----------------------------------------------------------------

struct Texte {
    QStringList mots; // en minuscules, sans ponctuation
    QList<int> casse; // par mot : majuscules comptées, l'initiale deux fois
    QString ponctuation;
};

Texte decouper(const QString& texte)
{
    Texte t;
    QString mot;
    int casse = 0;
    auto finir = [&] {
        if (!mot.isEmpty()) {
            // A word made of separators alone, such as a dash between blanks, goes to the
            // punctuation. Otherwise mots and casse grow together, so one index serves for both.
            if (std::all_of(mot.begin(), mot.end(), estSeparateur)) {
                t.ponctuation += mot;
            } else {
                t.mots.append(mot);
                t.casse.append(casse);
            }
        }
        mot.clear();
        casse = 0;
    };
    bool blanc = false;
    for (QChar c : texte) {
        // Curly and straight apostrophes are made one, so either may be typed, and the word
        // tables, written with the straight one, still match.
        if (c == u'’' || c == u'‘' || c == u'ʼ')
            c = u'\'';
        if (c.isLetterOrNumber() || estSeparateur(c)) {
            // The weights show where a capital stands: "Paris" gives 2, "pAris" 1 and "PARIS" 6.
            if (c.isUpper())
                casse += mot.isEmpty() ? 2 : 1;
            mot += c.toLower();
        } else if (c.isSpace()) {
            finir();
        } else {
            finir();
            // Le blanc devant ? ! : ; fait partie de la ponctuation française.
            if (blanc && (c == u'?' || c == u'!' || c == u':' || c == u';'))
                t.ponctuation += u' ';
            t.ponctuation += c;
        }
        // Set once the character is handled, so blanc speaks of the one before: "Oui !" yields a
        // blank and a mark, "Oui!" the mark alone, and the two punctuations differ.
        blanc = c.isSpace();
    }
    finir();
    return t;
}

int sommeCasse(const Texte& t)
{
    int somme = 0;
    for (int c : t.casse)
        somme += c;
    return somme;
}

// Un texte trop long pour être aligné n'est comparé à aucun autre : la première réponse.
qsizetype plusProche(const QStringList& reponses, const QString& ecrit)
{
    if (ecrit.size() > LongueurMaxAlignee)
        return 0;
    const QString e = ecrit.toLower();
    qsizetype meilleure = 0;
    int meilleurCout = -1;
    for (qsizetype k = 0; k < reponses.size(); ++k) {
        if (reponses[k].size() > LongueurMaxAlignee)
            continue;
        const int cout = aligner(reponses[k].toLower(), e);
        // Strictly lower, so on equal costs the earliest answer wins. Answers that are too long
        // are passed over; if all of them are, the first stays chosen.
        if (meilleurCout < 0 || cout < meilleurCout) {
            meilleure = k;
            meilleurCout = cout;
        }
    }
    return meilleure;
}

// The list follows the order of the enum, not that of discovery, and is never empty.
QList<TypeErreur> enListe(const Types& types)
{
    QList<TypeErreur> liste;
    for (int k = 0; k < NombreTypesErreur; ++k)
        if (types[k])
            liste.append(static_cast<TypeErreur>(k));
    if (liste.isEmpty())
        liste.append(TypeErreur::Autre);
    return liste;
}

} // namespace

// The phonemiser may be null. With no accepted answer, attendu stays empty and the result is
// Autre, as it is when the written text holds no word.
AnalyseErreur AnalyserErreur(const QStringList& reponses, const QString& ecrit,
                             Phonemiseur* phonemiseur)
{
    AnalyseErreur analyse;
    analyse.ecrit = ecrit;
    if (!reponses.isEmpty())
        analyse.attendu = reponses[plusProche(reponses, ecrit)];
    // Aligner(), with a capital, is not the weighted aligner() above: its result goes into ecarts
    // and plays no part in the choice of types.
    analyse.ecarts = Aligner(analyse.attendu, ecrit);
    // Hors de toute dictée : ni son ni lettres ne sont examinés, le coût reste celui de la
    // lecture.
    if (analyse.attendu.size() > LongueurMaxAlignee || ecrit.size() > LongueurMaxAlignee) {
        analyse.types = {TypeErreur::Autre};
        return analyse;
    }

    Types types{};
    const Texte a = decouper(analyse.attendu);
    const Texte e = decouper(ecrit);
    // This exit also guarantees that both lists of weights have an entry, which first() needs
    // below.
    if (e.mots.isEmpty() || a.mots.isEmpty()) {
        analyse.types = {TypeErreur::Autre};
        return analyse;
    }
    if (a.ponctuation != e.ponctuation)
        noter(types, TypeErreur::MajusculePonctuation);
    const bool motAMot = a.mots.size() == e.mots.size();
    // Weights are compared word by word when the counts match. Otherwise the words can't be
    // paired, so the first weight and the total are compared: "La Tour" gives 2 and 2, "Latour" a
    // single 2, and the totals 4 and 2 differ.
    if (motAMot ? a.casse != e.casse
                : a.casse.first() != e.casse.first() || sommeCasse(a) != sommeCasse(e))
        noter(types, TypeErreur::MajusculePonctuation);

    const QString ja = a.mots.join(u' ');
    const QString je = e.mots.join(u' ');
    // These words are in lower case and without punctuation, so a text wrong only in those skips
    // the block and the phonemiser is not called.
    if (ja != je) {
        // When the word counts differ, the text is treated as a single pair, hence 1: the sound of
        // the whole text then decides.
        int paires = 1;
        if (motAMot) {
            paires = 0;
            for (qsizetype k = 0; k < a.mots.size(); ++k)
                paires += a.mots[k] != e.mots[k];
        }
        Sons sons(phonemiseur, ja, je, paires);
        Contexte contexte{sons, a.mots.size() == 1};
        if (motAMot) {
            // The word before comes from the expected text, so a mistake in it does not hide a
            // pronoun or a determiner.
            for (qsizetype k = 0; k < a.mots.size(); ++k)
                analyserMot(a.mots[k], e.mots[k], k > 0 ? a.mots[k - 1] : QString(), contexte,
                            types);
        } else {
            // Cuts are judged on the whole texts, then the words are glued and compared as one.
            // "lafin" for "la fin" gets Decoupage and nothing more, since the glued letters are
            // equal.
            if (coupesDifferentes(ja, je))
                noter(types, TypeErreur::Decoupage);
            analyserMot(sansSeparateurs(ja), sansSeparateurs(je), QString(), contexte, types);
        }
        // Rien de reconnaissable : presque aucune lettre en commun et un autre son.
        const qsizetype longueur = std::max(ja.size(), je.size());
        // The cost is set against the length: "bouton" for "chat" costs 13, above 6 * 4 / 3 = 8,
        // so the flags are dropped and the list becomes Autre. Those for capitals and punctuation
        // go as well.
        if (types[static_cast<int>(TypeErreur::Phonetique)] && longueur >= 3 &&
            aligner(ja, je) > longueur * 4 / 3)
            types = Types{};
    }
    analyse.types = enListe(types);
    return analyse;
}

} // namespace plumeson
