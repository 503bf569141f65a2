#pragma once

#include "Plateforme.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace plumeson {

struct FonctionsRubberband;
struct FonctionsSdl;
struct FonctionsSndfile;

// Le lecteur unique du programme : libsndfile lit tous les codecs WAV, SDL2 joue. Un
// nouveau son remplace le précédent (il le coupe). Sans périphérique audio, silence.
//
// jouer() ne décode que le premier morceau du son ; la suite est décodée par morceaux
// dans le rappel audio de SDL, au fil de la lecture, sans dépendre de la boucle Qt (les
// attentes bloquantes du programme ne font pas de trou dans le son).
//
// jouerLentement() étire le son avec Rubber Band, morceau par morceau lui aussi : le ralenti
// part aussi vite qu'un son ordinaire, à la même hauteur.
//
// SDL2 et libsndfile sont chargées au premier son, Rubber Band au premier ralenti, pas au
// lancement : le programme démarre sans leurs dizaines de dépendances (PulseAudio, ALSA,
// Wayland, codecs). Sans SDL2, silence ; sans libsndfile, chaque jouer() le signale ; sans
// Rubber Band, le ralenti est joué à vitesse normale.
class LecteurSonSdl : public LecteurSon {
public:
    // Un nom sans préfixe ni suffixe (QLibrary les ajoute selon le système) et une version
    // majeure (-1 : sans numéro).
    struct NomBibliotheque {
        QString nom;
        int version = -1;
    };
    // Les noms essayés dans l'ordre, pour chaque bibliothèque.
    struct Bibliotheques {
        QList<NomBibliotheque> sdl;
        QList<NomBibliotheque> sndfile;
        QList<NomBibliotheque> rubberband = {};
    };
    static Bibliotheques bibliothequesSysteme();

    explicit LecteurSonSdl(Bibliotheques bibliotheques = bibliothequesSysteme());
    ~LecteurSonSdl() override;
    LecteurSonSdl(const LecteurSonSdl&) = delete;
    LecteurSonSdl& operator=(const LecteurSonSdl&) = delete;

    void jouer(const QString& chemin) override;
    void jouerLentement(const QString& chemin, double vitesse) override;
    void jouerSon(const Son& son) override;

    // Ce que le son en cours a encore à donner à la carte, vu de l'extérieur (mesures, tests).
    struct EtatLecture {
        bool peripherique = false;    // un périphérique audio est ouvert
        std::int64_t octetsPrets = 0; // convertis, prêts pour le prochain rappel
        double secondesRestantes = 0; // prêts + encore à décoder + silence final
        float crete = 0;              // plus grande amplitude donnée à la carte
    };
    EtatLecture etat() const;

    // Reçoit, dans le fil audio, chaque bloc que la carte prend au son en cours : trames aux
    // échantillons entrelacés, au format de la carte (mesures, tests).
    using Sortie =
        std::function<void(const float* echantillons, int trames, int canaux, int frequence)>;
    void surveillerSortie(Sortie sortie);

private:
    struct Source;
    bool ouvrirPeripherique();
    const FonctionsSndfile* sndfile();
    const FonctionsRubberband* rubberband();
    // Le fichier lu et son premier morceau décodé ; lève ErreurES comme jouer().
    std::unique_ptr<Source> ouvrir(const QString& chemin);
    // Le flux vers la carte, le premier morceau versé, puis l'échange qui coupe le son
    // précédent.
    void lancer(std::unique_ptr<Source> source, const QString& nom);
    static void rappel(void* lecteur, std::uint8_t* sortie, int longueur);

    Bibliotheques m_bibliotheques;
    // Chargées au premier besoin ; nulles si la bibliothèque manque.
    std::unique_ptr<const FonctionsSdl> m_sdl;
    bool m_sndfileEssaye = false;
    std::unique_ptr<const FonctionsSndfile> m_sndfile;
    bool m_rubberbandEssaye = false;
    std::unique_ptr<const FonctionsRubberband> m_rubberband;

    bool m_essaye = false;
    std::uint32_t m_peripherique = 0;
    int m_frequence = 0;
    int m_canaux = 0;
    // Lu et écrit sous SDL_LockAudioDevice : le rappel tourne dans le fil audio de SDL.
    // Déclaré après les fonctions qu'il appelle : détruit avant elles.
    std::unique_ptr<Source> m_source;
    Sortie m_sortie;
};

} // namespace plumeson
