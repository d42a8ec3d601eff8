// The view's slots over the profile images of a "560" mouse.
#include "my_qquick_view.h"

#include "device/hid_thread.h"

void myQQuickView::mouseSetProfile(uint profileNo)
{
    if (m_hid)
        m_hid->sendProfileImage(m_profileImages, profileNo);
}

void myQQuickView::mouseReadProfile(uint profileNo)
{
    if (m_hid)
        m_hid->readProfileImage(m_profileImages, profileNo);
}

QVariant myQQuickView::mouseReadCurrentProfile()
{
    return m_hid ? QVariant(m_hid->readCurrentProfile()) : QVariant(0);
}
