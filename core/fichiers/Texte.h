#pragma once

#include <QByteArray>
#include <QString>

namespace plumeson {

// Forme normale C : un "é" écrit "e" + accent combinant (noms de fichiers venus d'autres
// systèmes) devient le "é" que l'élève tape.
QString FormeNormaleC(const QString& texte);

// Windows-1252 : chaque octet a son caractère, et chaque caractère de la page revient
// au même octet. Un caractère hors de la page s'écrit "?".
QString depuisCp1252(QByteArrayView octets);
QByteArray versCp1252(QStringView texte);

// Minuscules et majuscules des seules lettres A à Z ; les accents restent tels quels.
QString minuscules(QString texte);
QString majuscules(QString texte);
// Retire aux deux bouts les caractères de code 32 ou moins.
QString rogner(QStringView texte);

QString CompleterAGauche(const QString& texte, int largeur, const QString& motif);
QString DureeEnTexte(int secondes, bool alignee);
// Le dernier élément d'un chemin de dossier.
QString NomDossier(const QString& chemin);

} // namespace plumeson
