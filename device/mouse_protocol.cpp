/*
 * Picks the protocol for a controller family and supplies defaults shared by both families: the
 * profile and image requests only log and do nothing, and the option bytes use the same command on
 * either family.
 */
#include "mouse_protocol.h"

#include "hid_owner.h"
#include "hid_thread.h"
#include "protocol_553.h"
#include "protocol_560.h"

#include <QDebug>

QString MouseProtocol::familyOf(const QString &icType)
{
    // Only the exact text "560" selects that family; any other value maps to "553".
    return icType == QLatin1String("560") ? QStringLiteral("560") : QStringLiteral("553");
}

std::unique_ptr<MouseProtocol> MouseProtocol::forIcType(const QString &icType, Hid_Thread &link)
{
    if (familyOf(icType) == QLatin1String("560"))
        return std::make_unique<Protocol560>(link);
    return std::make_unique<Protocol553>(link);
}

bool MouseProtocol::isGunMouse() const
{
    // A missing owner counts as not a gun mouse.
    return m_link.owner() && m_link.owner()->isGun();
}

void MouseProtocol::selectProfile(int profile)
{
    qDebug() << "selectProfile: the mouse has no device profiles - profile" << profile << "not selected";
}

int MouseProtocol::readCurrentProfile()
{
    return 0;
}

void MouseProtocol::readImagesOnConnection(ProfileImages &)
{
}

void MouseProtocol::readProfileImage(ProfileImages &, uint number)
{
    qDebug() << "mouseReadProfile: the mouse has no profile images - image" << number << "not read";
}

void MouseProtocol::sendProfileImage(ProfileImages &, uint number)
{
    qDebug() << "mouseSetProfile: the mouse has no profile images - image" << number << "not sent";
}

void MouseProtocol::setOptionBytes(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    m_link.run(Commands553::SetKeyboardoption, {byte1, byte2, byte3, byte4});
}

QVariantList MouseProtocol::readOptionBytes()
{
    const Hid_Thread::Result read = m_link.run(Commands553::GetKeyboardoption);
    // On a failed run, four zeros are returned so the list always has four entries.
    if (!read.done())
        return {0, 0, 0, 0};
    // Option values are reply bytes 1 to 4; byte 0 is not used.
    return {int(read.byte(1)), int(read.byte(2)), int(read.byte(3)), int(read.byte(4))};
}
