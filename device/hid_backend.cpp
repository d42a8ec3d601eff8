#include "hid_backend.h"

#include "hidapi_backend.h"

#include <atomic>

HidBackend::~HidBackend() = default;

HidHandle HidBackend::openWithResult(const QByteArray &path, HidOpenResult &result)
{
    HidHandle handle = open(path);
    result = handle ? HidOpenResult::Opened : HidOpenResult::Failed;
    return handle;
}

namespace {

std::atomic<HidBackend *> g_defaultBackend{nullptr};

HidBackend &systemBackend()
{
    // Never destroyed: a device call stuck in the kernel may return into it
    // while the process ends.
    static HidapiBackend *backend = new HidapiBackend;
    return *backend;
}

} // namespace

HidBackend &defaultHidBackend()
{
    HidBackend *backend = g_defaultBackend.load();
    return backend ? *backend : systemBackend();
}

void setDefaultHidBackend(HidBackend *backend)
{
    g_defaultBackend.store(backend);
}
