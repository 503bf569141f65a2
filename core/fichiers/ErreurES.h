#pragma once

#include <QString>
#include <exception>

namespace plumeson {

// Échec d'entrée-sortie (ou nombre illisible) : arrête l'action en cours à l'étape fautive.
// Il est attrapé une seule fois, là où l'action de l'utilisateur commence.
class ErreurES : public std::exception {
public:
    explicit ErreurES(QString texte) : m_texte(std::move(texte)) {}
    const QString& texte() const { return m_texte; }
    const char* what() const noexcept override { return "ErreurES"; }

    // Erreur d'après le numéro d'erreur du système.
    static ErreurES depuisErrno(int numero);

private:
    QString m_texte;
};

// Fin du programme demandée au milieu d'une action (fichier de configuration absent,
// fenêtre principale fermée) : rien de plus ne s'exécute.
struct ProgrammeTermine {};

// Texte du système pour un numéro d'erreur.
QString texteErreurSysteme(int numero);

// Texte de la boîte d'erreur : suivi d'un point sauf s'il finit déjà par "." ou par un
// caractère de code inférieur.
QString texteBoiteErreur(const QString& texte);

} // namespace plumeson
