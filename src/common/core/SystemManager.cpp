// Language, USB-disk list and file time stamps of the running program.
#include "SystemManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QTranslator>

#include "LanguageLocale.h"
#include "PathManager.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The locale of the translation installed last: written by setLanguage
// alone, read through languageLocale().
QLocale& installedLocale()
{
    static QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

QLocale languageLocale()
{
    QLocale locale = installedLocale();
    // A counter or a height reads as one number in every language.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

SystemManager::SystemManager()
    : m_fileTime(QDateTime::currentDateTime().toTime_t()), m_translator(nullptr)
{
}

SystemManager::~SystemManager()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
}

int SystemManager::setLanguage(const QString& code)
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator);
    // Without a translation the texts are the English sources.
    installedLocale() = QLocale(QLocale::English, QLocale::UnitedStates);

    const QString file = qmsdk::Singleton<PathManager>::instance()->transPath + QDir::separator()
                         + QStringLiteral("Orvane_") + code + QStringLiteral(".qm");
    if (!QFileInfo(file).isFile()) {
        qmsdk::Log::instance()->print(2, "Translate File Not Exist");
        return -1;
    }
    qmsdk::Log::instance()->print(1, "lang: %s langFile =%s", code.toUtf8().constData(),
                                  file.toUtf8().constData());

    delete m_translator;
    m_translator = new QTranslator();
    if (!m_translator->load(file)) {
        qmsdk::Log::instance()->print(2, "Load QM File Fail");
        return -1;
    }
    QCoreApplication::installTranslator(m_translator);
    // Each translation names its own language ("de_DE").
    if (!m_translator->language().isEmpty())
        installedLocale() = QLocale(m_translator->language());
    // Chinese, Japanese and Korean take the CJK family first, so their
    // glyphs come from one font; the others keep the Latin family, which
    // falls back to the CJK font for anything it lacks.
    const bool cjk = code == QLatin1String("zh_CN") || code == QLatin1String("japanese")
                     || code == QLatin1String("korean");
    QFont font;
    font.setFamily(cjk ? QStringLiteral("WenQuanYi Zen Hei") : QStringLiteral("sansCNFamily"));
    QGuiApplication::setFont(font);
    emit sig_languageChanged(code);
    return 0;
}

QStringList SystemManager::usbPaths() const
{
    return m_usbDisks.values(); // QMap keeps its keys (device names) in ascending order
}

void SystemManager::addUsbDisk(const QString& device, const QString& mountPath)
{
    if (device.isEmpty() || mountPath.isEmpty())
        return;
    m_usbDisks.insert(device, mountPath);
    emit sig_usbDiskChanged(usbPaths());
}

void SystemManager::removeUsbDisk(const QString& device)
{
    m_usbDisks.remove(device);
    emit sig_usbDiskChanged(usbPaths());
}

unsigned int SystemManager::nextFileTime()
{
    return m_fileTime.fetch_add(1);
}

void SystemManager::bumpFileTime()
{
    m_fileTime.fetch_add(1);
}

void SystemManager::setFileTime(unsigned int seconds)
{
    m_fileTime.store(seconds);
}
