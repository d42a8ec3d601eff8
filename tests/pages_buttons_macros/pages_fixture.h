#pragma once

// The pages of the button list, the assignment page, the macro editor and
// the gun editor on the real scene and back end (the scene tests' fixture),
// with helpers that read the virtual mouse's traffic as plain commands.

#include "../scene/scene_fixture.h"

#include "device/report_cipher.h"
#include "view/key_catalogue.h"
#include "view/key_matrix_encoder.h"
#include "view/macro_encoder.h"
#include "view/scene_key_catalogue.h"
#include "view/scene_macro_packer.h"

#include <QJSValue>
#include <QQuickItem>

// Command reports the mouse received, in order, deciphered: 9 bytes each
// (report id, command byte, six parameters, checksum).
inline QList<QByteArray> commandReports(const VirtualMouse &mouse)
{
    CipherKey key{};
    loadCipherKey(key, mouse.config().sCode);
    QList<QByteArray> reports;
    for (const TrafficRecord &record : mouse.traffic()) {
        if (record.direction != TrafficDirection::HostToDevice || record.channel != TrafficChannel::FeatureSet
            || record.bytes.size() < kReportSize)
            continue;
        QByteArray plain = record.bytes.left(kReportSize);
        if (mouse.config().isEncode)
            decipherBlock(reinterpret_cast<uchar *>(plain.data()) + 1, key.data());
        reports << plain;
    }
    return reports;
}

// The command bytes of those reports, in order.
inline QList<int> commandBytes(const VirtualMouse &mouse)
{
    QList<int> bytes;
    for (const QByteArray &report : commandReports(mouse))
        bytes << uchar(report.at(1));
    return bytes;
}

// Position of the first report with that command byte at or after `from`; -1 for none.
inline int firstCommand(const QList<int> &commands, int command, int from = 0)
{
    for (int i = std::max(0, from); i < commands.size(); ++i) {
        if (commands.at(i) == command)
            return i;
    }
    return -1;
}

inline QByteArray hexBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Boots the scene with the virtual mouse of `family`, revealed and shown.
inline bool bootShown(SceneFixture &fx, const QString &family)
{
    if (!fx.isValid() || !fx.plugMouse(family) || !fx.boot() || !fx.waitForReveal())
        return false;
    fx.widget()->show();
    return QTest::qWaitForWindowExposed(fx.widget());
}

// Clicks the centre of a scene item (or a point inside it) as a user would.
inline void clickItem(SceneFixture &fx, QQuickItem *item, QPointF at = QPointF(-1, -1),
                      Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY(item);
    // Clicks land where the item is drawn: a page made a moment ago is laid
    // out (its rows placed) by the next frame, so one is drawn first.
    fx.view()->grabFramebuffer();
    const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
    QTest::mouseClick(fx.view(), button, {}, item->mapToScene(local).toPoint());
}

// A value the scene gives back (a script array arrives as a script value).
inline QVariantList listOf(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return qvariant_cast<QJSValue>(value).toVariant().toList();
    return value.toList();
}

// Row `row` of a scene list model, role `role`.
inline QVariant modelValue(QObject *model, int row, const char *role)
{
    QJSValue entry;
    if (!model || !QMetaObject::invokeMethod(model, "get", Q_RETURN_ARG(QJSValue, entry), Q_ARG(int, row)))
        return {};
    return entry.property(QLatin1String(role)).toVariant();
}

// The key definitions of the 16 buttons as the button list holds them.
inline QList<qint64> listedCodes(SceneFixture &fx)
{
    QObject *list = fx.find("keyMatrixMain");
    QObject *model = list ? qvariant_cast<QObject *>(list->property("modKeys")) : nullptr;
    QList<qint64> codes;
    for (int i = 0; model && i < 16; ++i) {
        for (const char *role : {"keyCode0", "keyCode1", "keyCode2", "keyCode3"})
            codes << modelValue(model, i, role).toLongLong();
    }
    return codes;
}
