#include "Languages.h"

#include "Platform.h"

#include <QApplication>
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

} // namespace

Language CurrentLanguage() { return current; }

void UseLanguage(Language language)
{
    QApplication::removeTranslator(&translator());
    const QString tag = QString::fromUtf8(LanguageTag(language)).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (language != Language::English && translator().load(QStringLiteral(":/i18n/morvane_") + tag))
        QApplication::installTranslator(&translator());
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
