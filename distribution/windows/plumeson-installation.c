/* Lancé par le paquet MSI, une fois les fichiers posés : écrit dans plumeson.ini les dossiers
 * des exercices et des bilans choisis à l'installation (propriétés MEDIAS et BILANS), ou ceux
 * de DONNEES (C:\ProgramData\Plumeson\) quand rien n'est donné, et ouvre DONNEES en écriture
 * au groupe Utilisateurs : les élèves y écrivent leurs bilans.
 * Usage : plumeson-installation PLUMESON.INI MEDIAS BILANS DONNEES
 * Sans MEDIAS (ou BILANS), une ligne qui a déjà sa valeur la garde : une réparation ou une
 * mise à jour lancée sans les propriétés ne défait pas le réglage de l'école.
 * Chaque chemin peut finir par des blancs : msiexec les passe entre guillemets, et un « \ »
 * juste avant le guillemet fermant en ferait un guillemet. Rien d'autre n'est changé dans le
 * fichier : octets, codage Windows-1252 et fins de ligne restent ceux du programme. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { TAILLE_MAX = 1 << 20, CHEMIN_MAX = 4096 };

/* Le chemin sans les blancs de la fin. */
static void nettoyer(const char* source, char* cible, size_t taille)
{
    size_t n = strlen(source);
    while (n > 0 && (source[n - 1] == ' ' || source[n - 1] == '\t'))
        --n;
    if (n >= taille)
        n = taille - 1;
    memcpy(cible, source, n);
    cible[n] = '\0';
}

/* Le chemin donné, ou le sous-dossier de DONNEES quand il est vide. */
static void choisir(const char* donne, const char* donnees, const char* sous_dossier, char* cible)
{
    if (donne[0] != '\0') {
        snprintf(cible, CHEMIN_MAX, "%s", donne);
        return;
    }
    /* De la place pour le sous-dossier et ses « \ ». */
    char base[CHEMIN_MAX - 16];
    nettoyer(donnees, base, sizeof base);
    const size_t n = strlen(base);
    snprintf(cible, CHEMIN_MAX, "%s%s%s\\", base, n > 0 && base[n - 1] != '\\' ? "\\" : "",
             sous_dossier);
}

/* Vrai quand la ligne commence par « CLE= », comme le programme la lit. */
static int est_cle(const char* ligne, size_t longueur, const char* cle)
{
    const size_t n = strlen(cle);
    return longueur > n && memcmp(ligne, cle, n) == 0 && ligne[n] == '=';
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "Usage : plumeson-installation PLUMESON.INI MEDIAS BILANS DONNEES\n");
        return 2;
    }
    char medias[CHEMIN_MAX], bilans[CHEMIN_MAX], donne_medias[CHEMIN_MAX],
        donne_bilans[CHEMIN_MAX];
    nettoyer(argv[2], donne_medias, sizeof donne_medias);
    nettoyer(argv[3], donne_bilans, sizeof donne_bilans);
    choisir(donne_medias, argv[4], "_Medias", medias);
    choisir(donne_bilans, argv[4], "_Bilans", bilans);

    FILE* f = fopen(argv[1], "rb");
    if (!f) {
        fprintf(stderr, "Impossible de lire %s\n", argv[1]);
        return 1;
    }
    static char texte[TAILLE_MAX];
    const size_t taille = fread(texte, 1, sizeof texte - 1, f);
    fclose(f);
    texte[taille] = '\0';

    /* Écrit à côté puis remplacé : un fichier à moitié écrit ne reste jamais. */
    char provisoire[CHEMIN_MAX + 8];
    snprintf(provisoire, sizeof provisoire, "%s.nouveau", argv[1]);
    FILE* g = fopen(provisoire, "wb");
    if (!g) {
        fprintf(stderr, "Impossible d'écrire %s\n", provisoire);
        return 1;
    }
    int vus = 0;
    for (size_t debut = 0; debut < taille;) {
        size_t fin = debut;
        while (fin < taille && texte[fin] != '\n')
            ++fin;
        size_t contenu = fin - debut;
        if (contenu > 0 && texte[debut + contenu - 1] == '\r')
            --contenu;
        const char* ligne = texte + debut;
        const char* fin_de_ligne = texte + debut + contenu;
        const size_t longueur_fin = (fin < taille ? fin + 1 : fin) - (debut + contenu);
        if (est_cle(ligne, contenu, "REPERTOIRE") &&
            (donne_medias[0] != '\0' || contenu == strlen("REPERTOIRE="))) {
            fprintf(g, "REPERTOIRE=%s", medias);
            vus |= 1;
        } else if (est_cle(ligne, contenu, "BILAN") &&
                   (donne_bilans[0] != '\0' || contenu == strlen("BILAN="))) {
            fprintf(g, "BILAN=%s", bilans);
            vus |= 2;
        } else {
            if (est_cle(ligne, contenu, "REPERTOIRE"))
                vus |= 1;
            if (est_cle(ligne, contenu, "BILAN"))
                vus |= 2;
            fwrite(ligne, 1, contenu, g);
        }
        fwrite(fin_de_ligne, 1, longueur_fin, g);
        debut = fin < taille ? fin + 1 : fin;
    }
    /* Une clé absente du fichier est ajoutée à la fin. */
    if (!(vus & 1))
        fprintf(g, "REPERTOIRE=%s\r\n", medias);
    if (!(vus & 2))
        fprintf(g, "BILAN=%s\r\n", bilans);
    if (fclose(g) != 0 || remove(argv[1]) != 0 || rename(provisoire, argv[1]) != 0) {
        fprintf(stderr, "Impossible de remplacer %s\n", argv[1]);
        return 1;
    }

    /* Le groupe Utilisateurs (S-1-5-32-545, le même nom sous toutes les langues) modifie
     * ce que les dossiers par défaut contiennent. Un refus n'empêche pas l'installation. */
    char donnees[CHEMIN_MAX], commande[CHEMIN_MAX + 128];
    nettoyer(argv[4], donnees, sizeof donnees);
    const size_t n = strlen(donnees);
    if (n > 0 && donnees[n - 1] == '\\')
        donnees[n - 1] = '\0';
    if (donnees[0] != '\0') {
        snprintf(commande, sizeof commande,
                 "icacls \"%s\" /grant *S-1-5-32-545:(OI)(CI)M /T /C /Q >NUL 2>&1", donnees);
        if (system(commande) != 0)
            fprintf(stderr, "Droits des élèves non posés sur %s\n", donnees);
    }
    return 0;
}
