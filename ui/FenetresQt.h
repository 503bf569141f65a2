#pragma once

#include "Plateforme.h"

// Inclus d'ici, les fichiers voisins de ui/ passent avant les modèles du cœur de même nom.
#include "Bilans.h"
#include "ChangerMotDePasse.h"
#include "ChoixNbItems.h"
#include "CopieEcran.h"
#include "Createur.h"
#include "MessagePerso.h"
#include "MotDePasse.h"
#include "NouvelEleve.h"
#include "Quitter.h"
#include "Unit2.h"

#include <QPointer>

namespace plumeson {

class TForm1;

// Les fenêtres modales du programme, ouvertes au-dessus de la fenêtre d'exercice.
class FenetresQt : public Fenetres {
public:
    void setForm1(TForm1* form1) { m_form1 = form1; }
    void setCPEcr(TCPEcr* cpEcr) { m_cpEcr = cpEcr; }
    void setChoixNbItems(TfChoixNbItems* choixNbItems) { m_choixNbItems = choixNbItems; }
    void setQuitter(TfQuitter* quitter) { m_quitter = quitter; }
    void setMessagePerso(TfMessagePerso* messagePerso) { m_messagePerso = messagePerso; }
    void setBilans(TfBilans* bilans) { m_bilans = bilans; }
    void setForm2(TForm2* form2) { m_form2 = form2; }
    void setNouvelEleve(TfNouvelEleve* nouvelEleve) { m_nouvelEleve = nouvelEleve; }
    void setMotDePasse(TfMotDePasse* motDePasse) { m_motDePasse = motDePasse; }
    void setChangerMotDePasse(TfChangerMotDePasse* changer) { m_changerMotDePasse = changer; }

    void montrerForm2() override;
    void montrerCPEcr() override;
    void montrerChoixNbItems() override;
    void montrerQuitter() override;
    void montrerMessagePerso(const QString& texteMessage, const QString& genreMessage) override;
    void montrerBilans() override;
    void montrerNouvelEleve() override;
    void montrerMotDePasse(const QString& titre) override;
    void montrerChangerMotDePasse() override;
    void montrerEnregistreur() override;
    void chargerExplication(const QString& chemin) override;
    void repeindre() override;
    void titreApplication(const QString& titre) override;
    void fermerForm1() override;

private:
    void rendreLeClavier();
    // Une boîte au-dessus de la fenêtre modale ou active (la fenêtre de départ le plus
    // souvent ; sinon parDefaut), qui reprend ensuite le clavier.
    void ouvrirAuDessus(QDialog* boite, QWidget* parDefaut);

    QPointer<TForm1> m_form1;
    QPointer<TCPEcr> m_cpEcr;
    QPointer<TfChoixNbItems> m_choixNbItems;
    QPointer<TfQuitter> m_quitter;
    QPointer<TfMessagePerso> m_messagePerso;
    QPointer<TfBilans> m_bilans;
    QPointer<TForm2> m_form2;
    QPointer<TfNouvelEleve> m_nouvelEleve;
    QPointer<TfMotDePasse> m_motDePasse;
    QPointer<TfChangerMotDePasse> m_changerMotDePasse;
};

} // namespace plumeson
