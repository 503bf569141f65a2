#include "Impression.h"

using namespace Qt::StringLiterals;

namespace plumeson {

QString TitreImpression(Onglet onglet)
{
    switch (onglet) {
    case Onglet::TabSheet1:
        return u"Bilan exercices de : "_s;
    case Onglet::TabSheet2:
        return u"Bilan détaillé de : "_s;
    case Onglet::TabSheet3:
        return u"Items réussis de : "_s;
    case Onglet::TabSheet4:
        break;
    case Onglet::TabSheet5:
        return u"Analyse des erreurs de : "_s;
    }
    return {};
}

Impression ComposerImpression(Onglet onglet, const QString& nomEleve, const QString& texteVue,
                              const QString& selection)
{
    // Le mot de passe ne s'imprime jamais.
    if (onglet == Onglet::TabSheet4)
        return {};
    QString contenu = selection.isEmpty() ? texteVue : selection;
    // Une sélection prise dans une zone de texte sépare ses paragraphes par U+2029.
    contenu.replace(QChar::ParagraphSeparator, u'\n');
    return {true, TitreImpression(onglet) + nomEleve + u"\n\n"_s + contenu};
}

} // namespace plumeson
