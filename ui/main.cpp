#include "Application.h"
#include "Services.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    plumeson::fermerSurSignalArret();
    return plumeson::executerPlumeson(application);
}
