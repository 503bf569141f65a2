#pragma once

// Une taille de fichier limite, comme un disque qui se remplit : elle vaut même pour root.
// Le signal de dépassement est ignoré, l'écriture échoue avec EFBIG ; tout est rendu à la
// sortie de la portée.

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace plumeson::test {

class LimiteDeTaille {
public:
    explicit LimiteDeTaille(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &m_avant);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_avant;
        // 0 : pas de limite, pour les tableaux de cas où elle est une colonne.
        if (octets > 0)
            limite.rlim_cur = octets;
        m_posee = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDeTaille()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
    }
    LimiteDeTaille(const LimiteDeTaille&) = delete;
    LimiteDeTaille& operator=(const LimiteDeTaille&) = delete;
    bool posee() const { return m_posee; }

private:
    rlimit m_avant{};
    void (*m_signal)(int) = nullptr;
    bool m_posee = false;
};

} // namespace plumeson::test
#endif
