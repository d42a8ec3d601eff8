// The view's slots over the option bytes: both families use the "553"
// commands for them.
#include "my_qquick_view.h"

#include "device/hid_thread.h"

void myQQuickView::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (m_hid)
        m_hid->hid553_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

QVariantList myQQuickView::GetKeyboardoption()
{
    // The bytes start at 0, so a failed read gives four zeros.
    return m_hid ? m_hid->readKeyboardOption() : QVariantList{0, 0, 0, 0};
}
