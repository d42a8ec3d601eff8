/*
 * Builds the tray's pause entry for the automatic profile switch and keeps it in step with
 * AutomaticProfiles both ways: toggling calls setPaused, and each stateChanged sets the check
 * again from isPaused. Its text comes from the scene texts' "autoProfile" group and is set again
 * whenever that group is merged.
 */
#include "automatic_profile_tray.h"

#include "view/automatic_profiles.h"
#include "view/my_qquick_view.h"
#include "view/scene_texts.h"

#include <QAction>
#include <QMenu>

QAction *addAutomaticProfilesEntry(QMenu &menu, myQQuickView &view, QAction *before)
{
    AutomaticProfiles &automatic = view.automaticProfiles();
    auto *pause = new QAction(&menu);
    pause->setObjectName(QStringLiteral("trayPauseAutomatic"));
    pause->setCheckable(true);
    pause->setChecked(automatic.isPaused());
    QObject::connect(pause, &QAction::toggled, &automatic, &AutomaticProfiles::setPaused);
    // Setting the check to the value it already has emits no toggled, so this echo does not loop
    // back into setPaused.
    QObject::connect(&automatic, &AutomaticProfiles::stateChanged, pause,
                     [pause, &automatic] { pause->setChecked(automatic.isPaused()); });

    const auto retranslate = [pause, &view] {
        pause->setText(view.texts().text(QStringLiteral("autoProfile"), QStringLiteral("trayPause")));
    };
    QObject::connect(&view.texts(), &SceneTexts::merged, pause, [retranslate](const QString &name) {
        if (name == QLatin1String("autoProfile"))
            retranslate();
    });
    // The tray speaks before the scene loads its language.
    const QString language = view.getGlobalData(QStringLiteral("common/language")).toString();
    // With no stored language nothing is merged; retranslate below still sets a text from whatever
    // the group already holds.
    if (!language.isEmpty())
        view.texts().merge(QStringLiteral("autoProfile"), view.getLangStrings(QStringLiteral("autoProfile"), language));
    retranslate();

    menu.insertAction(before, pause);
    // Inserted after the entry and before `before`, the separator ends up between the two.
    menu.insertSeparator(before);
    return pause;
}
