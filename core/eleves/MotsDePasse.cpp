#include "MotsDePasse.h"

#include "Contexte.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "NomEleve.h"
#include "Texte.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Le texte tel que le fichier le garde : composé ("é" d'un seul caractère), en Windows-1252.
// Un caractère hors de la page y devient "?" : tapé de nouveau, il doit encore ouvrir.
QByteArray commeDansLeFichier(const QString& texte)
{
    return versCp1252(FormeNormaleC(texte));
}

// Ce qui est comparé : sans les blancs des bouts, A à Z en minuscules.
QString forme(const QString& texte)
{
    return minuscules(rogner(depuisCp1252(commeDansLeFichier(texte))));
}

void refuser(Contexte& ctx)
{
    ctx.s.boites.message(u"Mot de passe incorrect."_s);
}

} // namespace

QString CheminMotDePasse(const Etat& etat, const QString& nom)
{
    return CheminFichierEleve(etat.DossierGroupe, nom, u"_Pwd.txt"_s);
}

QString LireMotDePasse(const Etat& etat, const QString& nom)
{
    const QStringList lignes = LireLignes(CheminMotDePasse(etat, nom));
    return lignes.isEmpty() ? QString() : lignes.last();
}

bool MotDePasseAccepte(const Etat& etat, const QString& entree, const QString& stocke)
{
    if (entree.isEmpty())
        return false;
    const QString e = forme(entree);
    if (e == forme(stocke))
        return true;
    const QString enseignant = forme(etat.MotDePasseEnseignant);
    return !enseignant.isEmpty() && e == enseignant;
}

QString DemanderMotDePasse(Contexte& ctx, const QString& titre)
{
    ModeleMotDePasse& m = ctx.motDePasse;
    m.Caption = titre;
    // Vide avant l'ouverture et après la lecture : un mot de passe ne reste pas en mémoire
    // pour la demande suivante.
    m.eMotDePasse.clear();
    m.fermer = false;
    ctx.s.fenetres.montrerMotDePasse(titre);
    return std::exchange(m.eMotDePasse, QString());
}

bool ControleEleveExercice(Contexte& ctx)
{
    const Etat& etat = ctx.etat;
    if (!etat.MotDePasseActif || etat.NomEleve.isEmpty() || etat.NomEleve == etat.DernierEleve)
        return true;
    const QString fichier = CheminMotDePasse(etat, etat.NomEleve);
    if (FichierExiste(fichier)) {
        const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
        if (MotDePasseAccepte(etat, entree, LireMotDePasse(etat, etat.NomEleve)))
            return true;
        refuser(ctx);
        return false;
    }
    const QString entree = DemanderMotDePasse(ctx, ChoixDuMotDePasse);
    if (entree.isEmpty())
        return false;
    // Écrit d'un seul coup : un échec ne laisse aucun fichier, l'élève choisira de nouveau.
    EcrireFichierAtomique(fichier, commeDansLeFichier(entree) + "\r\n");
    return true;
}

bool ControleEleveBilan(Contexte& ctx)
{
    const Etat& etat = ctx.etat;
    if (etat.NomEleve.isEmpty())
        return false;
    const QString fichier = CheminMotDePasse(etat, etat.NomEleve);
    if (etat.MotDePasseActif && !FichierExiste(fichier))
        return false;
    if (etat.NomEleve == etat.DernierEleve || !etat.MotDePasseActif)
        return true;
    const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
    if (MotDePasseAccepte(etat, entree, LireMotDePasse(etat, etat.NomEleve)))
        return true;
    refuser(ctx);
    return false;
}

bool ControleEnseignant(Contexte& ctx)
{
    const QString& attendu = ctx.etat.MotDePasseEnseignant;
    if (attendu.isEmpty())
        return true;
    const QString entree = DemanderMotDePasse(ctx, SaisieDuMotDePasse);
    return !entree.isEmpty() && forme(entree) == forme(attendu);
}

} // namespace plumeson
