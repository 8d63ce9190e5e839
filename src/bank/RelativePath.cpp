#include "bank/RelativePath.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <dirent.h>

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

// Every listing of a folder read so far.
qint64 pocetCteni = 0;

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
        // A file the program writes may be the very one a later lookup asks for.
        textfile::setWriteObserver(&TPametSlozek::procZapomenVypisy);
    }
}

TPametSlozek::~TPametSlozek()
{
    if (m_aktivni) {
        textfile::setWriteObserver({});
        pametSlozek = nullptr;
    }
}

qint64 TPametSlozek::pocetCteniSlozek()
{
    return pocetCteni;
}

void TPametSlozek::procZapomenVypisy()
{
    if (pametSlozek)
        pametSlozek->m_slozky.clear();
}

std::string TPametSlozek::fcKlic(const QByteArray &jmeno)
{
    // A name of ASCII letters folds byte by byte (the usual case, cheap for thousands of
    // files); any other name as Unicode text.
    std::string klic(jmeno.constData(), size_t(jmeno.size()));
    for (char &c : klic) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return QFile::decodeName(jmeno).toCaseFolded().toUtf8().toStdString();
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return klic;
}

TPametSlozek::TVypis TPametSlozek::fcVypis(const QString &slozka)
{
    // The folder is read straight from the system and its names are kept as the system gives
    // them: a folder of many thousands of files is listed in a few milliseconds, nothing is
    // sorted and no name is converted that is never asked for.
    TVypis vypis;
    ++pocetCteni;
    DIR *adresar = ::opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return vypis;
    while (const dirent *polozka = ::readdir(adresar)) {
        const QByteArray jmeno = QByteArray::fromRawData(polozka->d_name, qsizetype(std::strlen(polozka->d_name)));
        if (jmeno == "." || jmeno == "..")
            continue;
        auto [it, nova] = vypis.try_emplace(fcKlic(jmeno), jmeno.constData(), size_t(jmeno.size()));
        // Of names that differ only in letter case, the first in name order is the one found
        // (the order of QDir::Name, which compares the texts exactly).
        if (!nova && QFile::decodeName(jmeno) < QFile::decodeName(QByteArray::fromStdString(it->second)))
            it->second.assign(jmeno.constData(), size_t(jmeno.size()));
    }
    ::closedir(adresar);
    return vypis;
}

QString TPametSlozek::fcPolozka(const QString &slozka, const QString &jmeno)
{
    const std::string klic = fcKlic(QFile::encodeName(jmeno));
    const auto najdi = [&klic](const TVypis &vypis) {
        const auto it = vypis.find(klic);
        return it == vypis.end() ? QString() : QFile::decodeName(QByteArray::fromStdString(it->second));
    };
    TPametSlozek *pamet = pametSlozek;
    if (!pamet)
        return najdi(fcVypis(slozka));
    // "." and ".." in the folder's path do not make it another folder.
    const QString cista = QDir::cleanPath(slozka);
    auto it = pamet->m_slozky.constFind(cista);
    if (it == pamet->m_slozky.constEnd()) {
        ++pamet->m_vypisy;
        it = pamet->m_slozky.insert(cista, fcVypis(slozka));
    }
    return najdi(*it);
}
