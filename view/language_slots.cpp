// The view's slot over the language files.
#include "my_qquick_view.h"

#include "device/dpi_notice_texts.h"
#include "store/language_strings.h"

QStringList myQQuickView::getLangStrings(const QString &typeStr, const QString &langCode)
{
    const QStringList texts = LanguageStrings::read(typeStr, langCode);
    // The tray notices of DPI switches take their texts from section "other".
    if (typeStr == QLatin1String("other"))
        DpiNoticeTexts::replaceFrom(texts);
    return texts;
}
