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
    // is, so that it speaks the statements with that language's voice.
    QLocale::setDefault(QLocale(tag));
    // Taking a translation away or putting one in, Qt tells every widget.
    current = language;
    QGuiApplication::setLayoutDirection(RightToLeft(language) ? Qt::RightToLeft : Qt::LeftToRight);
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
    return LanguageOf(QLocale::system().uiLanguages().join(QLatin1Char(':')).toStdString());
}

void RememberLanguage(Language language)
{
    QSettings().setValue(LanguageSetting, QString::fromUtf8(LanguageTag(language)));
}
