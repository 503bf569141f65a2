// Un fichier de détail de n'importe quel contenu, lu puis analysé : rien ne plante, rien
// n'est écrit, chaque essai faux se retrouve entier dans sa différence, et la lecture du
// fichier vaut celle de son texte.

#include "Commun.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"

#include "Analyse.h"
#include "Detail.h"
#include "ErreurES.h"
#include "Texte.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Les deux lectures disent la même chose du fichier.
bool memeLecture(const LectureDetail& a, const LectureDetail& b)
{
    if (a.lignesIllisibles != b.lignesIllisibles || a.exercices.size() != b.exercices.size())
        return false;
    for (qsizetype i = 0; i < a.exercices.size(); ++i) {
        const ExerciceDetail& x = a.exercices.at(i);
        const ExerciceDetail& y = b.exercices.at(i);
        if (x.dateTexte != y.dateTexte || x.dossier != y.dossier ||
            x.items.size() != y.items.size())
            return false;
        for (qsizetype j = 0; j < x.items.size(); ++j)
            if (x.items.at(j).erreurs != y.items.at(j).erreurs ||
                x.items.at(j).reponses != y.items.at(j).reponses)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const LectureDetail lecture = LireDetail(depuisCp1252(octets));

    const QString chemin = travail + u"Léa_Detail.txt"_s;
    test::ecrireOctets(chemin, octets);
    try {
        const auto avant = fuzz::instantane(travail);
        EXIGER(memeLecture(LireFichierDetail(chemin), lecture));
        EXIGER(fuzz::instantane(travail) == avant);
    } catch (const ErreurES&) {
        EXIGER(false);
    }

    // Le premier octet choisit entre l'analyse sur les lettres seules et celle qui entend.
    test::FauxPhonemiseur faux;
    const bool entend = !octets.isEmpty() && (uchar(octets.at(0)) & 1);
    const AnalyseEleve analyse =
        AnalyserEleve(lecture, Periode::Tout, QDate(2025, 1, 15), entend ? &faux : nullptr,
                      u"Léa"_s);
    EXIGER(analyse.lignesIllisibles == lecture.lignesIllisibles);
    qsizetype typesVus = 0;
    for (const ErreurDatee& e : analyse.erreurs) {
        QString attendu, ecrit;
        for (const Ecart& ecart : e.analyse.ecarts) {
            attendu += ecart.attendu;
            ecrit += ecart.ecrit;
        }
        EXIGER(attendu == e.analyse.attendu);
        EXIGER(ecrit == e.analyse.ecrit);
        EXIGER(!e.analyse.types.isEmpty());
        EXIGER(std::adjacent_find(e.analyse.types.cbegin(), e.analyse.types.cend(),
                                  [](TypeErreur a, TypeErreur b) { return a >= b; }) ==
               e.analyse.types.cend());
        typesVus += e.analyse.types.size();
    }
    qsizetype resumes = 0;
    for (const ResumeType& r : analyse.resume) {
        EXIGER(r.nombre > 0 && r.exemples.size() <= 2);
        resumes += r.nombre;
    }
    EXIGER(resumes == typesVus);
    return 0;
}
