#include "Detail.h"

#include "FichiersTexte.h"
#include "Items.h"
#include "Texte.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Au-delà, une ligne n'a pas été écrite par le programme : elle est comptée illisible sans
// être gardée, même dans un fichier sans aucune fin de ligne.
constexpr qsizetype LongueurMaxLigne = 64 * 1024;

// Au-delà, l'exercice en cours est rendu en morceaux : un fichier fait d'un seul exercice
// sans fin ne tient pas tout entier en mémoire.
constexpr qsizetype ItemsMaxParMorceau = 1000;
constexpr qsizetype CaracteresMaxParMorceau = 256 * 1024;
// Au-delà, les textes partagés sont oubliés puis repris à zéro : un fichier où rien ne se
// répète ne les fait pas grossir sans fin.
constexpr qsizetype CaracteresMaxPartages = 1024 * 1024;

constexpr QStringView EssaiVide = u"...";
constexpr QStringView SurDossier = u" - Exercice sur [";
constexpr QStringView DejaTente = u" (déjà tenté)";

// Comparaisons exactes faites sur place : elles reviennent plusieurs fois à chaque ligne.
bool finitPar(QStringView t, QStringView fin)
{
    return t.size() >= fin.size() && std::equal(fin.begin(), fin.end(), t.end() - fin.size());
}

bool commencePar(QStringView t, QStringView debut)
{
    return t.size() >= debut.size() && std::equal(debut.begin(), debut.end(), t.begin());
}

QStringView rognerDroite(QStringView t)
{
    while (!t.isEmpty() && t.back().unicode() <= 32)
        t.chop(1);
    return t;
}

bool estBlanche(QStringView t)
{
    return rognerDroite(t).isEmpty();
}

// Un octet de commande au milieu d'une ligne : un morceau de fichier binaire, pas une ligne
// du programme (les tabulations tapées par un élève restent permises).
bool aDesCommandes(QStringView t)
{
    for (QChar c : t) {
        if (c.unicode() < 32 && c != u'\t')
            return true;
    }
    return false;
}

bool estSeparateur(QStringView t)
{
    t = rognerDroite(t);
    if (t.size() < 10)
        return false;
    for (QChar c : t) {
        if (c != u'-')
            return false;
    }
    return true;
}

// Un entier positif écrit en chiffres seuls ; -1 sinon.
int entier(QStringView t)
{
    if (t.isEmpty() || t.size() > 9)
        return -1;
    int n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Les mois en lettres, anglais et français : les réglages de certains postes les écrivent
// ("18 Dec 2026", "Dec 18, 2026"). Un début d'au moins trois lettres suffit, s'il ne désigne
// qu'un mois ("jui" hésite entre juin et juillet) ; 0 sinon.
int moisEnLettres(QStringView t)
{
    static constexpr QStringView noms[] = {
        u"january", u"february", u"march",     u"april",   u"may",      u"june",
        u"july",    u"august",   u"september", u"october", u"november", u"december",
        u"janvier", u"février",  u"mars",      u"avril",   u"mai",      u"juin",
        u"juillet", u"août",     u"septembre", u"octobre", u"novembre", u"décembre"};
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t.size() < 3)
        return 0;
    int mois = 0;
    for (int i = 0; i < 24; ++i) {
        if (!noms[i].startsWith(t, Qt::CaseInsensitive))
            continue;
        const int m = i % 12 + 1;
        if (mois != 0 && mois != m)
            return 0;
        mois = m;
    }
    return mois;
}

// "18 Dec 2026", "18 déc. 2026", "Dec 18, 2026", "December 18, 2026" : le jour et l'année en
// chiffres, l'année entière.
QDate lireDateEnLettres(QStringView t)
{
    QStringView morceaux[4];
    int n = 0;
    for (QStringView m : t.split(u' ', Qt::SkipEmptyParts)) {
        if (m.endsWith(u','))
            m.chop(1);
        if (n == 3 || m.isEmpty())
            return {};
        morceaux[n++] = m;
    }
    if (n != 3 || morceaux[2].size() != 4)
        return {};
    const int annee = entier(morceaux[2]);
    const bool moisDabord = moisEnLettres(morceaux[0]) != 0;
    const int mois = moisEnLettres(morceaux[moisDabord ? 0 : 1]);
    const QStringView jour = morceaux[moisDabord ? 1 : 0];
    if (annee < 0 || mois == 0 || jour.size() > 2)
        return {};
    return QDate(annee, mois, entier(jour));
}

// La date courte telle que l'écrivent les réglages des postes rencontrés. Le programme écrit
// 18/12/2026 ; d'autres postes ont pu écrire 2026-12-18, 2026/12/18, 18.12.26, 12/18/26 (mois
// d'abord), 18 Dec 2026. Une date qui se lit de deux façons n'est jamais devinée : invalide.
QDate lireDate(QStringView t)
{
    for (QChar c : t) {
        if (c.isLetter())
            return lireDateEnLettres(t);
    }
    int nombres[3] = {};
    qsizetype longueurs[3] = {};
    QChar separateur;
    int n = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
            continue;
        if (n == 3 || i == debut)
            return {};
        if (i < t.size()) {
            if (t[i] != u'/' && t[i] != u'.' && t[i] != u'-')
                return {};
            if (!separateur.isNull() && t[i] != separateur)
                return {};
            separateur = t[i];
        }
        nombres[n] = entier(t.sliced(debut, i - debut));
        longueurs[n] = i - debut;
        ++n;
        debut = i + 1;
    }
    if (n != 3)
        return {};
    if (longueurs[0] == 4)
        return QDate(nombres[0], nombres[1], nombres[2]);
    if (longueurs[0] > 2 || longueurs[1] > 2)
        return {};
    int annee = nombres[2];
    if (longueurs[2] == 2)
        annee += 2000;
    else if (longueurs[2] != 4)
        return {};
    const QDate jourDabord(annee, nombres[1], nombres[0]);
    // Les points ne s'écrivent que jour d'abord.
    if (separateur == u'.')
        return jourDabord;
    // Une année entière est la forme du programme : jour d'abord, sauf si le deuxième nombre
    // ne peut pas être un mois (12/18/2026).
    const QDate moisDabord(annee, nombres[0], nombres[1]);
    if (longueurs[2] == 4 && jourDabord.isValid())
        return jourDabord;
    if (jourDabord.isValid() && moisDabord.isValid())
        return jourDabord == moisDabord ? jourDabord : QDate();
    return jourDabord.isValid() ? jourDabord : moisDabord;
}

// Le crochet qui ferme une ligne d'item : "[4 s - 1 essai]", "[25 s - 3 essais]",
// "[3 s - 1 essai (déjà tenté)]".
struct Crochet {
    qsizetype debut = -1; // position du "[" ; -1 sans crochet lisible
    QStringView temps;
    int essais = 0;
    bool dejaTente = false;
};

Crochet lireCrochet(QStringView t)
{
    if (!t.endsWith(u']'))
        return {};
    Crochet c;
    qsizetype debut = t.size() - 1;
    while (debut >= 0 && t[debut] != u'[')
        --debut;
    if (debut < 0)
        return {};
    QStringView dedans = t.sliced(debut + 1, t.size() - debut - 2);
    if (finitPar(dedans, DejaTente)) {
        c.dejaTente = true;
        dedans.chop(DejaTente.size());
    }
    if (finitPar(dedans, u" essais"))
        dedans.chop(7);
    else if (finitPar(dedans, u" essai"))
        dedans.chop(6);
    else
        return {};
    qsizetype tiret = dedans.size() - 3;
    while (tiret > 0 && !commencePar(dedans.sliced(tiret), u" - "))
        --tiret;
    if (tiret <= 0)
        return {};
    c.essais = entier(dedans.sliced(tiret + 3));
    if (c.essais < 1)
        return {};
    c.temps = dedans.first(tiret);
    c.debut = debut;
    return c;
}

// Répartit les morceaux coupés à " - " en `nombre` essais : un essai peut lui-même contenir
// " - ". Le découpage retenu donne à chaque essai la longueur la plus proche de la réponse
// attendue, ce qui recolle "a - b" plutôt que de couper un essai au hasard.
QList<QStringView> regrouper(const QList<QStringView>& morceaux, int nombre, qsizetype longueur)
{
    const int k = int(morceaux.size());
    if (nombre <= 0 || k <= nombre)
        return morceaux;
    const auto joindre = [&](int de, int a) {
        const QStringView dernier = morceaux[a - 1];
        return QStringView(morceaux[de].data(),
                           dernier.data() + dernier.size() - morceaux[de].data());
    };
    QList<int> debuts;
    if (k > 64) {
        // Ligne hors norme : le coût du calcul passe avant la finesse, le surplus va au
        // dernier essai.
        for (int j = 0; j < nombre; ++j)
            debuts.append(j);
    } else {
        // cout[j][i] : meilleur écart des i premiers morceaux répartis en j essais ;
        // coupe[j][i] : début du dernier de ces essais.
        constexpr qsizetype infini = std::numeric_limits<qsizetype>::max() / 4;
        std::vector<std::vector<qsizetype>> cout(size_t(nombre) + 1,
                                                 std::vector<qsizetype>(size_t(k) + 1, infini));
        std::vector<std::vector<int>> coupe(size_t(nombre) + 1, std::vector<int>(size_t(k) + 1));
        cout[0][0] = 0;
        for (int j = 1; j <= nombre; ++j) {
            for (int i = j; i <= k; ++i) {
                for (int d = j - 1; d < i; ++d) {
                    if (cout[j - 1][d] >= infini)
                        continue;
                    const qsizetype c = cout[j - 1][d] + std::abs(joindre(d, i).size() - longueur);
                    if (c < cout[j][i]) {
                        cout[j][i] = c;
                        coupe[j][i] = d;
                    }
                }
            }
        }
        for (int j = nombre, i = k; j > 0; --j) {
            i = coupe[j][i];
            debuts.prepend(i);
        }
    }
    debuts.append(k);
    QList<QStringView> essais;
    for (int j = 0; j < nombre; ++j)
        essais.append(joindre(debuts[j], debuts[j + 1]));
    return essais;
}

// Lit ligne à ligne et rend chaque exercice dès qu'il est fini : seul l'exercice en cours
// est gardé en mémoire.
class Lecteur {
public:
    explicit Lecteur(const std::function<void(ExerciceDetail&&)>& rendre) : m_rendre(rendre) {}

    void lire(QStringView ligne)
    {
        if (estBlanche(ligne))
            return;
        if (aDesCommandes(ligne)) {
            ++m_illisibles;
            return;
        }
        if (estSeparateur(ligne)) {
            fermer();
            return;
        }
        const QStringView t = rognerDroite(ligne);
        // Les lignes d'items, de loin les plus nombreuses, sont essayées d'abord.
        if (lireItemFini(t) || lireFin(t) || lireEnTete(t) || lireItem(ligne, t))
            return;
        ++m_illisibles;
    }

    void illisible() { ++m_illisibles; }

    // Rend le dernier exercice, laissé sans séparateur ; le nombre de lignes illisibles.
    int finir()
    {
        fermer();
        return m_illisibles;
    }

private:
    // Les textes qui reviennent (noms d'items, essais, temps, dossiers) partagent une seule
    // copie : un gros fichier ne coûte pas une chaîne par champ. La clé regarde le texte
    // gardé lui-même, qui ne change plus : une recherche ne copie rien.
    QString garder(QStringView t)
    {
        if (t.isEmpty())
            return {};
        const auto it = m_textes.constFind(t);
        if (it != m_textes.cend())
            return *it;
        if (m_caracteresPartages > CaracteresMaxPartages) {
            m_textes.clear();
            m_seules.clear();
            m_noms.clear();
            m_caracteresPartages = 0;
        }
        m_caracteresPartages += t.size();
        QString texte = t.toString();
        m_textes.insert(QStringView(texte), texte);
        return texte;
    }

    // La liste d'une seule réponse, partagée par toutes les lignes du même texte : son seul
    // élément est aussi le nom gardé, d'une seule recherche pour la ligne la plus courante.
    const QStringList& seule(QStringView reponse)
    {
        auto it = m_seules.constFind(reponse);
        if (it == m_seules.cend()) {
            const QStringList liste{garder(reponse)};
            it = m_seules.insert(QStringView(liste.front()), liste);
        }
        return *it;
    }

    // "12 s", sur presque chaque ligne : rangé par sa valeur quand il est écrit comme le
    // programme l'écrit, sans recherche de texte.
    QString temps(QStringView t)
    {
        const QStringView chiffres = t.chopped(std::min<qsizetype>(t.size(), 2));
        const int n = entier(chiffres);
        if (!finitPar(t, u" s") || n < 0 || n >= 1000 ||
            (chiffres.size() > 1 && chiffres[0] == u'0'))
            return garder(t);
        if (m_temps.size() <= n)
            m_temps.resize(n + 1);
        if (m_temps[n].isNull())
            m_temps[n] = garder(t);
        return m_temps[n];
    }

    ExerciceDetail& courant()
    {
        // Des lignes d'items sans en-tête lisible (coupé, retouché) forment un exercice sans
        // date : leurs erreurs restent comptées.
        if (!m_ouvert) {
            m_courant = ExerciceDetail{};
            m_ouvert = true;
        }
        return m_courant;
    }

    void fermer()
    {
        if (m_ouvert)
            m_rendre(std::move(m_courant));
        m_courant = ExerciceDetail{};
        m_ouvert = false;
        m_caracteresCourant = 0;
    }

    void ajouterItem(ItemDetail&& item, qsizetype caracteres)
    {
        ExerciceDetail& e = courant();
        if (e.items.size() >= ItemsMaxParMorceau ||
            m_caracteresCourant + caracteres > CaracteresMaxParMorceau) {
            ExerciceDetail suite;
            suite.date = e.date;
            suite.dateTexte = e.dateTexte;
            suite.heure = e.heure;
            suite.dossier = e.dossier;
            suite.nbItems = e.nbItems;
            suite.suite = true;
            fermer();
            m_courant = std::move(suite);
            m_ouvert = true;
        }
        m_caracteresCourant += caracteres;
        m_courant.items.append(std::move(item));
    }

    bool lireFin(QStringView t)
    {
        if (t.startsWith(u"Temps exercice : ") && t.endsWith(u'.')) {
            if (!m_ouvert)
                return false;
            courant().fin = FinExercice::Terminee;
            return true;
        }
        if (t.startsWith(u"Score : ") && t.endsWith(u'.')) {
            if (!m_ouvert)
                return false;
            courant().fin = FinExercice::Terminee;
            courant().score = t.sliced(8, t.size() - 9).toString();
            return true;
        }
        if (t.startsWith(u"Exercice interrompu après ") && t.endsWith(u'.')) {
            if (!m_ouvert)
                return false;
            courant().fin = FinExercice::Interrompue;
            return true;
        }
        return false;
    }

    // date " à " heure " - " N " item(s) - Exercice sur [" dossier "]", lu depuis la fin :
    // un programme arrêté au milieu d'une ligne y colle l'en-tête suivant, et ce qui précède
    // la date est alors la ligne coupée.
    bool lireEnTete(QStringView t)
    {
        if (!t.endsWith(u']'))
            return false;
        const qsizetype sur = t.indexOf(SurDossier);
        if (sur < 0)
            return false;
        const QStringView gauche = t.first(sur);
        const qsizetype tiret = gauche.lastIndexOf(u" - ");
        if (tiret < 0)
            return false;
        QStringView nombre = gauche.sliced(tiret + 3);
        if (nombre.endsWith(u" items"))
            nombre.chop(6);
        else if (nombre.endsWith(u" item"))
            nombre.chop(5);
        else
            return false;
        const int nbItems = entier(nombre);
        const qsizetype a = gauche.first(tiret).lastIndexOf(u" à ");
        if (nbItems < 0 || a < 0)
            return false;

        QStringView dateTexte = gauche.first(a);
        QDate date = lireDate(dateTexte);
        if (!date.isValid()) {
            // La date collée au bout d'une ligne coupée : le plus long suffixe qui se lit.
            const qsizetype blanc = dateTexte.lastIndexOf(u' ') + 1;
            for (qsizetype i = blanc; i < dateTexte.size() && !date.isValid(); ++i) {
                if (i > 0 && (dateTexte[i - 1].isDigit() || dateTexte[i - 1] == u'/' ||
                              dateTexte[i - 1] == u'.' || dateTexte[i - 1] == u'-'))
                    continue;
                date = lireDate(dateTexte.sliced(i));
                if (date.isValid()) {
                    const QStringView avant = dateTexte.first(i);
                    dateTexte = dateTexte.sliced(i);
                    if (!lireItem(avant, rognerDroite(avant)))
                        ++m_illisibles;
                }
            }
        }

        ExerciceDetail e;
        e.date = date;
        e.dateTexte = dateTexte.toString();
        e.heure = gauche.sliced(a + 3, tiret - a - 3).toString();
        e.nbItems = nbItems;
        // Borné : le nombre annoncé peut être faux.
        e.items.reserve(std::min(nbItems, 64));
        e.dossier =
            garder(t.sliced(sur + SurDossier.size(), t.size() - sur - SurDossier.size() - 1));
        fermer();
        m_courant = std::move(e);
        m_ouvert = true;
        return true;
    }

    // Réponses attendues d'après le nom affiché : cinq blancs y tiennent la place de "£".
    struct Nom {
        QString affiche;
        QStringList reponses;
    };
    // Le nom gardé et ses réponses, d'une seule recherche.
    const Nom& nom(QStringView affiche)
    {
        auto it = m_noms.constFind(affiche);
        if (it == m_noms.cend()) {
            Nom n{garder(affiche), {}};
            for (QStringView part : affiche.split(u"     "))
                n.reponses.append(garder(DecoderNomItem(part.toString())));
            const QStringView cle(n.affiche);
            it = m_noms.insert(cle, std::move(n));
        }
        return *it;
    }

    bool lireItemFini(QStringView t)
    {
        const Crochet c = lireCrochet(t);
        if (c.debut < 0)
            return false;
        const QStringView avant = t.first(c.debut);
        ItemDetail item;
        item.temps = temps(c.temps);
        item.essais = c.essais;
        item.dejaTente = c.dejaTente;
        if (c.essais == 1) {
            // Juste du premier coup : la ligne porte ce que l'élève a tapé, qui a été
            // accepté.
            if (!finitPar(avant, u" : "))
                return false;
            item.reponses = seule(avant.chopped(3));
            item.nomAffiche = item.reponses.constFirst();
        } else {
            if (!avant.endsWith(u' ') || c.dejaTente)
                return false;
            const QStringView corps = avant.chopped(1);
            const qsizetype deux = corps.indexOf(u" : ");
            if (deux < 0)
                return false;
            const Nom& n = nom(corps.first(deux));
            item.nomAffiche = n.affiche;
            item.reponses = n.reponses;
            item.erreurs =
                essais(corps.sliced(deux + 3), c.essais - 1, item.reponses.value(0).size());
        }
        ajouterItem(std::move(item), t.size());
        return true;
    }

    bool lireItem(QStringView ligne, QStringView t)
    {
        if (lireItemFini(t))
            return true;
        // Une ligne d'erreurs laissée ouverte : l'exercice a été interrompu (ou le programme
        // arrêté) avant la bonne réponse. Hors d'un exercice, ce n'est pas une ligne à nous.
        // Une ligne de fin coupée n'est pas un item.
        const qsizetype deux = ligne.indexOf(u" : ");
        if (deux < 0 || !m_ouvert || ligne.sliced(deux).contains(u'[') ||
            ligne.startsWith(u"Temps exercice : ") || ligne.startsWith(u"Score : "))
            return false;
        ItemDetail item;
        item.fini = false;
        const Nom& n = nom(ligne.first(deux));
        item.nomAffiche = n.affiche;
        item.reponses = n.reponses;
        item.erreurs = essais(ligne.sliced(deux + 3), 0, 0);
        ajouterItem(std::move(item), ligne.size());
        return true;
    }

    QStringList essais(QStringView texte, int nombre, qsizetype longueurAttendue)
    {
        QStringList liste;
        // Borné : le nombre d'essais annoncé peut être faux.
        liste.reserve(std::clamp(nombre, 1, 64));
        for (QStringView e : regrouper(texte.split(u" - "), nombre, longueurAttendue))
            liste.append(e == EssaiVide ? QString() : garder(e));
        return liste;
    }

    const std::function<void(ExerciceDetail&&)>& m_rendre;
    ExerciceDetail m_courant;
    bool m_ouvert = false;
    int m_illisibles = 0;
    QHash<QStringView, QString> m_textes;
    QHash<QStringView, QStringList> m_seules;
    QHash<QStringView, Nom> m_noms;
    QList<QString> m_temps;
    qsizetype m_caracteresPartages = 0;
    qsizetype m_caracteresCourant = 0;
};

} // namespace

QString ItemDetail::attendu() const
{
    return reponses.join(u" / "_s);
}

LectureDetail LireDetail(QStringView texte)
{
    LectureDetail lecture;
    const std::function<void(ExerciceDetail &&)> garder = [&](ExerciceDetail&& e) {
        lecture.exercices.append(std::move(e));
    };
    Lecteur lecteur(garder);
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = texte.indexOf(u'\n', debut);
        if (fin < 0)
            fin = texte.size();
        QStringView ligne = texte.sliced(debut, fin - debut);
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        if (ligne.size() > LongueurMaxLigne)
            lecteur.illisible();
        else
            lecteur.lire(ligne);
        debut = fin + 1;
    }
    lecture.lignesIllisibles = lecteur.finir();
    return lecture;
}

int ParcourirFichierDetail(const QString& chemin,
                           const std::function<void(ExerciceDetail&&)>& exercice)
{
    if (!FichierExiste(chemin))
        return 0;
    Lecteur lecteur(exercice);
    // Une ligne décodée dans le même tampon que la précédente : pas d'allocation par ligne.
    // Seuls les octets 80 à 9F diffèrent de Latin-1 ; une ligne qui en a passe par la table.
    QString tampon;
    ParcourirLignesBrutes(chemin, LongueurMaxLigne, [&](QByteArrayView ligne, bool entiere) {
        if (!entiere) {
            lecteur.illisible();
            return;
        }
        tampon.resize(ligne.size());
        char16_t* sortie = reinterpret_cast<char16_t*>(tampon.data());
        for (qsizetype i = 0; i < ligne.size(); ++i) {
            const auto octet = static_cast<unsigned char>(ligne[i]);
            if (octet >= 0x80 && octet <= 0x9F) {
                lecteur.lire(depuisCp1252(ligne));
                return;
            }
            sortie[i] = octet;
        }
        lecteur.lire(tampon);
    });
    return lecteur.finir();
}

LectureDetail LireFichierDetail(const QString& chemin)
{
    LectureDetail lecture;
    lecture.lignesIllisibles = ParcourirFichierDetail(
        chemin, [&](ExerciceDetail&& e) { lecture.exercices.append(std::move(e)); });
    return lecture;
}

QString TexteLignesIllisibles(int nombre)
{
    if (nombre <= 0)
        return {};
    if (nombre == 1)
        return u"1 ligne illisible ignorée"_s;
    return u"%1 lignes illisibles ignorées"_s.arg(nombre);
}

} // namespace plumeson
