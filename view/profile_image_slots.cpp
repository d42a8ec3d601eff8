// The view's slots over the device's current profile.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"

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
