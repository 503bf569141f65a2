#pragma once

// Ce qu'un élève ou un autre programme met en travers des fichiers, posé de la même façon
// sous Linux et sous Windows : un vrai lien (jamais un raccourci .lnk), un fichier tenu
// ouvert, un fichier illisible.

#include <QString>

#include <cstdint>

namespace plumeson::test {

// Pose au nom un lien vers la cible : sous Windows un lien symbolique ou une jonction, que le
// système voit comme un point de réanalyse. Faux quand le système d'ici ne sait pas en poser
// un (voir raisonSansLien) : le cas est alors sauté, jamais réussi sans avoir été vu.
bool lier(const QString& cible, const QString& nom);
QString raisonSansLien();
// Faux là où le système ne dit pas où mène un lien posé (un lien de l'hôte sous Wine) : le
// programme refuse alors, par prudence, même un lien qui reste dedans.
bool liensSitues();

// Tient le fichier ouvert sans partage tant qu'il vit, comme un autre programme (un
// traitement de texte) : sous Windows, ni lecture, ni écriture, ni remplacement n'y passent.
// Sous Linux il ne gêne rien.
class FichierTenu {
public:
    explicit FichierTenu(const QString& chemin);
    ~FichierTenu();
    FichierTenu(const FichierTenu&) = delete;
    FichierTenu& operator=(const FichierTenu&) = delete;
    bool tenu() const;

private:
    std::intptr_t m_poignee = -1;
};

// Un fichier qui existe mais dont la lecture échoue, même pour l'administrateur, tant qu'il
// vit : sous Linux un lien vers /proc/self/mem, sous Windows le fichier tenu sans partage.
class FichierIllisible {
public:
    explicit FichierIllisible(const QString& chemin);
    bool pret() const { return m_pret; }

private:
    bool m_pret = false;
    FichierTenu m_tenu;
};

} // namespace plumeson::test

// Pose le lien ou saute le cas, avec sa raison.
#define LIER_OU_SAUTER(cible, nom)                                                                 \
    do {                                                                                           \
        if (!plumeson::test::lier(cible, nom))                                                     \
            QSKIP(qUtf8Printable(plumeson::test::raisonSansLien()));                               \
    } while (false)

// Saute le cas qui suppose un lien situé, avec sa raison.
#define SAUTER_SI_LIENS_NON_SITUES()                                                               \
    do {                                                                                           \
        if (!plumeson::test::liensSitues())                                                        \
            QSKIP("Wine ne dit pas où mène un lien de l'hôte : le programme, par prudence, le " \
                  "refuse même quand il reste dedans.");                                           \
    } while (false)
