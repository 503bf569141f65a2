#pragma once

#include <QString>
#include <exception>

namespace plumeson {

// Échec d'entrée-sortie (ou nombre illisible) : arrête l'action en cours à l'étape fautive.
// Il est attrapé une seule fois, là où l'action de l'utilisateur commence.
class ErreurES : public std::exception {
public:
    explicit ErreurES(QString texte, int numero = 0) : m_texte(std::move(texte)), m_numero(numero)
    {
    }
    const QString& texte() const { return m_texte; }
    const char* what() const noexcept override { return "ErreurES"; }
    // Le numéro d'erreur du système quand il y en a un, 0 sinon.
    int numero() const { return m_numero; }
    // Le dossier (partagé, le plus souvent) ne répond plus : rien n'y est perdu ni refusé, ce
    // qui n'a pas pu y être écrit le sera quand il répondra de nouveau.
    bool injoignable() const;
    // Le fichier est tenu par un autre poste (son verrou gardé trop longtemps, ou le fichier
    // ouvert là-bas pendant qu'il est remplacé) : rien n'est perdu, l'écriture est à refaire.
    bool occupe() const;

    // Erreur d'après le numéro d'erreur du système.
    static ErreurES depuisErrno(int numero);

private:
    QString m_texte;
    int m_numero = 0;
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
