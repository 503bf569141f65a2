#pragma once

// Un petit groupe qui a des items à revoir, pour les tests de l'exercice de révision : Léa a
// manqué « le chat » et « le loup » dans « Dictée 1 », Tom « le chat » ; seul « le chat » a
// encore son son sous la racine des médias ("chat"). La voix et l'écrivain de sons sont ceux
// des tests.

#include "EcrivainBrut.h"
#include "FausseSynthese.h"
#include "Faux.h"
#include "Fichiers.h"

#include <QDir>
#include <QTemporaryDir>

namespace plumeson::test {

struct GroupeARevoir : Banc {
    QTemporaryDir tmp;
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    QString groupe; // le dossier du groupe "CE1 Bleus", finissant par "/"

    GroupeARevoir() : Banc(QString())
    {
        using namespace Qt::StringLiterals;
        ctx.dossierProgramme = tmp.path() + u'/';
        ctx.etat.DossierBilans = tmp.filePath(u"_Bilans"_s) + u'/';
        ctx.etat.DossierMedias = tmp.filePath(u"_Medias"_s) + u'/';
        ctx.synthese = &synthese;
        ctx.ecrivainWav = &ecrivain;
        groupe = ctx.etat.DossierBilans + u"CE1 Bleus/"_s;
        QDir().mkpath(groupe);
        QDir().mkpath(ctx.etat.DossierMedias + u"CE1/Dictée 1"_s);
        ecrireOctets(ctx.etat.DossierMedias + u"CE1/Dictée 1/le chat.wav"_s, "chat");
        for (const QString& e : {u"Léa"_s, u"Tom"_s})
            ecrireOctets(groupe + e + u".txt"_s, {});
        ecrireTexte(groupe + u"Léa_Detail.txt"_s,
                    exerciceDetail(u"10/12/2026"_s, u"Dictée 1"_s,
                                   {u"le chat : le cha [4 s - 2 essais]"_s,
                                    u"le loup : le lou - le loue [9 s - 3 essais]"_s}));
        ecrireTexte(groupe + u"Tom_Detail.txt"_s,
                    exerciceDetail(u"11/12/2026"_s, u"Dictée 1"_s,
                                   {u"le chat : le chas [4 s - 2 essais]"_s}));
    }
};

} // namespace plumeson::test
