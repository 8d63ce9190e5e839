#include "bank/RelativePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The parts of a path made absolute and clean ("." and ".." resolved, no empty parts).
QStringList fcCastiCesty(const QString &cesta)
{
    const QString cista = QDir::cleanPath(QDir::current().absoluteFilePath(cesta));
    return cista.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The name of the entry of the folder that `jmeno` names: `jmeno` itself when it exists as
// written, otherwise the first entry (in name order) whose name equals it without regard to
// letter case. Empty when there is none.
QString fcPolozkaSlozky(const QString &slozka, const QString &jmeno)
{
    if (QFileInfo::exists(slozka + QLatin1Char('/') + jmeno))
        return jmeno;
    return TPametSlozek::fcPolozka(slozka, jmeno);
}

// The object that keeps the folder listings now; none outside a run.
TPametSlozek *pametSlozek = nullptr;

} // namespace

QString fcAbsToRel(const QString &mAbsPath, const QString &mBasePath)
{
    if (mAbsPath.isEmpty())
        return QString();
    const QStringList soubor = fcCastiCesty(mAbsPath);
    const QStringList adresar = fcCastiCesty(mBasePath);
    if (soubor.isEmpty())
        return QString();

    // The folders both share; the file's own name is not a folder.
    qsizetype spolecne = 0;
    while (spolecne < adresar.size() && spolecne < soubor.size() - 1 && adresar[spolecne] == soubor[spolecne])
        ++spolecne;

    QString vysledek;
    if (spolecne == adresar.size())
        vysledek = QStringLiteral("./");
    else
        vysledek = QStringLiteral("../").repeated(adresar.size() - spolecne);
    return vysledek + soubor.mid(spolecne).join(QLatin1Char('/'));
}

QString fcCestaKOtevreni(const QString &mUlozenaCesta)
{
    QString cesta = mUlozenaCesta;
    cesta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (cesta.isEmpty() || QFileInfo::exists(cesta))
        return cesta;

    // Banks made on Windows name folders and files in whatever letter case, and Windows finds
    // them all the same: each part of the path is looked up in the folder before it without
    // regard to case. "." and ".." are not looked up; the system resolves them when the file
    // is opened, as it does on Windows.
    QStringList casti = cesta.split(QLatin1Char('/'));
    QString slozka = cesta.startsWith(QLatin1Char('/')) ? QString() : QDir::currentPath();
    for (QString &cast : casti) {
        if (cast.isEmpty())
            continue; // the root, or a doubled "/"
        if (cast != QLatin1String(".") && cast != QLatin1String("..")) {
            const QString nalezena = fcPolozkaSlozky(slozka.isEmpty() ? QStringLiteral("/") : slozka, cast);
            if (nalezena.isEmpty())
                return cesta; // nothing there in any case: the path stays as written
            cast = nalezena;
        }
        slozka += QLatin1Char('/') + cast;
    }
    return casti.join(QLatin1Char('/'));
}

QString fcSouborObrazku(const QString &mUlozenaCesta)
{
    if (mUlozenaCesta.isEmpty())
        return QString();
    // Only a regular file is a picture: opening a FIFO would wait for a writer for ever, and a
    // device or a folder is no picture either.
    const QFileInfo soubor(fcCestaKOtevreni(mUlozenaCesta));
    if (!soubor.isFile())
        return QString();
    return soubor.canonicalFilePath();
}

TPametSlozek::TPametSlozek()
{
    if (!pametSlozek) {
        pametSlozek = this;
        m_aktivni = true;
    }
}

TPametSlozek::~TPametSlozek()
{
    if (m_aktivni)
        pametSlozek = nullptr;
}

TPametSlozek::TVypis TPametSlozek::fcVypis(const QString &slozka)
{
    TVypis vypis;
    const QStringList polozky =
        QDir(slozka).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &polozka : polozky) {
        // Of names that differ only in letter case, the first in name order is the one found.
        const QString klic = polozka.toCaseFolded();
        if (!vypis.contains(klic))
            vypis.insert(klic, polozka);
    }
    return vypis;
}

QString TPametSlozek::fcPolozka(const QString &slozka, const QString &jmeno)
{
    TPametSlozek *pamet = pametSlozek;
    if (!pamet)
        return fcVypis(slozka).value(jmeno.toCaseFolded());
    auto it = pamet->m_slozky.constFind(slozka);
    if (it == pamet->m_slozky.constEnd()) {
        ++pamet->m_vypisy;
        it = pamet->m_slozky.insert(slozka, fcVypis(slozka));
    }
    return it->value(jmeno.toCaseFolded());
}
