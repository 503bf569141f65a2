// La liste des dossiers d'exercice sur une racine des médias aux noms quelconques, liens
// compris : chaque entrée vient d'un vrai dossier sans "." qui reste sous la racine, chaque
// tel dossier est montré, et l'élève qui clique partout ne sort jamais de la racine.

#include "Commun.h"
#include "Faux.h"

#include "Form2.h"
#include "Navigateur.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

constexpr int CLICS_MAXI = 16;

// Les dossiers sans "." de la racine : (entrée attendue, mène-t-il sous la racine).
QList<std::pair<QString, bool>> dossiersReels(const QString& medias)
{
    QList<std::pair<QString, bool>> dossiers;
    QDirIterator it(medias, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().contains(u'.'))
            continue;
        const QString entree = ASousDossiers(it.filePath(), medias)
                                   ? PrefixeSousDossiers + it.fileName()
                                   : it.fileName();
        dossiers.append({entree, DansRacineMedias(it.filePath(), medias)});
    }
    return dossiers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QString medias = travail + u"medias/"_s;
    const QString dehors = travail + u"dehors/"_s;
    QDir().mkpath(medias);
    fuzz::vider(medias);
    QDir().mkpath(dehors + u"Leçon/sous"_s);
    QFile(dehors + u"Leçon/a.wav"_s).open(QIODevice::WriteOnly);
    fuzz::construireArbre(medias, QByteArrayView(donnees, qsizetype(taille)));
    const auto avant = fuzz::instantane(travail);

    // La liste : exactement les dossiers qui restent sous la racine.
    const QStringList liste = ListerDossiers(medias, medias);
    QStringList attendue;
    for (const auto& [entree, dedans] : dossiersReels(medias)) {
        if (dedans)
            attendue << entree;
    }
    QStringList triee = liste;
    triee.sort();
    attendue.sort();
    EXIGER(triee == attendue);

    // L'élève clique chaque entrée, remonte, et commence quand il le peut.
    test::Banc banc(travail);
    Contexte& ctx = banc.ctx;
    ctx.etat.DossierMedias = medias;
    ctx.etat.DossierBilans = travail + u"bilans/"_s;
    ctx.etat.MotDePasseActif = false;
    QDir::setCurrent(medias);
    Form2::ListerDossiers(ctx);
    EXIGER(!ctx.form2.bRemonterActif);
    const int n = int(qMin(qsizetype(CLICS_MAXI), ctx.form2.eRepertoires.entrees.size()));
    for (int i = 0; i < n; ++i) {
        QDir::setCurrent(medias);
        Form2::ListerDossiers(ctx);
        if (i >= ctx.form2.eRepertoires.entrees.size())
            break;
        ctx.form2.eRepertoires.index = i;
        executerAction(ctx, [&] { Form2::eRepertoiresClick(ctx); });
        EXIGER(DansRacineMedias(QDir::currentPath(), medias));
        if (ctx.form2.bValiderActif) {
            ctx.form2.fermer = false;
            executerAction(ctx, [&] { Form2::bValiderClick(ctx); });
            EXIGER(DansRacineMedias(QDir::currentPath(), medias));
            if (ctx.form2.fermer)
                EXIGER(DansRacineMedias(ctx.etat.DossierExercice, medias));
        }
        executerAction(ctx, [&] { Form2::bRemonterClick(ctx); });
        EXIGER(DansRacineMedias(QDir::currentPath(), medias));
        EXIGER(!ctx.form2.bRemonterActif || !EstRacineMedias(QDir::currentPath(), medias));
    }
    QDir::setCurrent(travail);
    EXIGER(fuzz::instantane(travail) == avant);
    return 0;
}
