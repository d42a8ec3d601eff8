// The view's slots over the option bytes.
#include "my_qquick_view.h"

#include "device/mouse_protocol.h"

void myQQuickView::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (const auto protocol = this->protocol())
        protocol->setOptionBytes(byte1, byte2, byte3, byte4);
}

QVariantList myQQuickView::GetKeyboardoption()
{
    // The bytes start at 0, so a failed read gives four zeros.
    const auto protocol = this->protocol();
    return protocol ? protocol->readOptionBytes() : QVariantList{0, 0, 0, 0};
}
