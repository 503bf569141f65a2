#include "Phonemiseur.h"

namespace plumeson {

namespace {

constexpr char16_t tilde = u'\u0303';

bool aEnlever(QChar c)
{
    switch (c.unicode()) {
    case u'ˈ':
    case u'ˌ':
    case u'ː':
    case u'ˑ':
    case u'‿':      // liaison
    case u'\u0361': // barre de ligature ("t͡ʃ")
    case u'\u035C':
        return true;
    default:
        return c.isSpace() || c.isPunct() || c.isSymbol();
    }
}

} // namespace

QString PhonemesRapproches(const QString& phonemes)
{
    QString rapproches;
    rapproches.reserve(phonemes.size());
    for (qsizetype i = 0; i < phonemes.size(); ++i) {
        const QChar c = phonemes[i];
        // "(en)" : la synthèse signale qu'elle lit un mot dans une autre langue.
        if (c == u'(') {
            const qsizetype fin = phonemes.indexOf(u')', i);
            if (fin > 0) {
                i = fin;
                continue;
            }
        }
        if (aEnlever(c))
            continue;
        const bool nasale = i + 1 < phonemes.size() && phonemes[i + 1] == tilde;
        if (nasale) {
            // Peu d'élèves (et de régions) distinguent encore "brun" de "brin".
            rapproches += c == u'œ' ? u'ɛ' : c;
            rapproches += tilde;
            ++i;
            continue;
        }
        switch (c.unicode()) {
        case u'ɛ':
            rapproches += u'e';
            break;
        case u'ɔ':
            rapproches += u'o';
            break;
        case u'ɑ':
            rapproches += u'a';
            break;
        case u'œ':
            rapproches += u'ø';
            break;
        default:
            rapproches += c;
        }
    }
    return rapproches;
}

} // namespace plumeson
