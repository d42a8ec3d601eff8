// The view's slots over the device's profiles and the profile images some
// mice keep their settings in.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"

void myQQuickView::mouseSetProfile(uint profileNo)
{
    if (const auto protocol = this->protocol())
        protocol->sendProfileImage(m_profileImages, profileNo);
}

void myQQuickView::mouseReadProfile(uint profileNo)
{
    if (const auto protocol = this->protocol())
        protocol->readProfileImage(m_profileImages, profileNo);
}

QVariant myQQuickView::mouseReadCurrentProfile()
{
    const auto protocol = this->protocol();
    return protocol ? QVariant(protocol->readCurrentProfile()) : QVariant(0);
}

void myQQuickView::mouseSelectDeviceProfile(int profile)
{
    if (const auto protocol = this->protocol())
        protocol->selectProfile(profile);
}
