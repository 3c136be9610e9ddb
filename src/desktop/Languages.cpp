#include "Languages.h"

#include "Platform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {

constexpr QLatin1StringView LanguageSetting("language");

Language current = Language::English;

QTranslator &translator()
{
    static QTranslator translator;
    return translator;
}

// Qt's own words (a dialog's buttons, the file dialog), from Debian's
// qt6-translations-l10n where it is installed.
QTranslator &qtTranslator()
{
    static QTranslator translator;
    return translator;
}

} // namespace

Language CurrentLanguage() { return current; }

void UseLanguage(Language language)
{
    QApplication::removeTranslator(&translator());
    QApplication::removeTranslator(&qtTranslator());
    const QString tag = QString::fromUtf8(LanguageTag(language)).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (language != Language::English) {
        if (translator().load(QStringLiteral(":/i18n/morvane_") + tag))
            QApplication::installTranslator(&translator());
        if (qtTranslator().load(QLocale(tag), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(&qtTranslator());
    }
    // What the accessibility bus tells a screen reader the window's language
    // is, so that it speaks the statements with that language's voice. Left
    // alone for English at start, where the system's stands: a locale made
    // pages in much of Qt's locale data, over the memory budget.
    if (language != Language::English || current != Language::English)
        QLocale::setDefault(QLocale(tag));
    // Taking a translation away or putting one in, Qt tells every widget.
    QGuiApplication::setLayoutDirection(RightToLeft(language) ? Qt::RightToLeft : Qt::LeftToRight);
    current = language;
}

Language StartingLanguage(const QString &commandLine)
{
    if (!commandLine.isEmpty())
        return LanguageOf(commandLine.toStdString());
    if (Platform::SettingsFileExists()) {
        const QString chosen = QSettings().value(LanguageSetting).toString();
        if (!chosen.isEmpty())
            return LanguageOf(chosen.toStdString());
    }
    // As gettext reads them: LANGUAGE's list first, unless the locale is C.
    const auto variable = [](const char *name) { return qEnvironmentVariable(name); };
    QString locale = variable("LC_ALL");
    if (locale.isEmpty())
        locale = variable("LC_MESSAGES");
    if (locale.isEmpty())
        locale = variable("LANG");
    const QString list = variable("LANGUAGE");
    const bool plain = locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX");
    return LanguageOf(((plain || list.isEmpty()) ? locale : list + QLatin1Char(':') + locale).toStdString());
}

void RememberLanguage(Language language)
{
    QSettings().setValue(LanguageSetting, QString::fromUtf8(LanguageTag(language)));
}
