#include "gio_library.h"

#include <QDebug>

#include <dlfcn.h>

namespace {

template <typename Function>
bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        qDebug("pointer settings: GIO has no %s, GSettings not used", name);
    return function != nullptr;
}

GioLibrary *load()
{
    void *handle = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qDebug("pointer settings: GIO could not be loaded (%s), GSettings not used", dlerror());
        return nullptr;
    }
    static GioLibrary gio;
    const bool complete = resolve(handle, "g_settings_backend_get_default", gio.settingsBackendGetDefault)
        && resolve(handle, "g_type_name", gio.typeName) && resolve(handle, "g_object_unref", gio.objectUnref)
        && resolve(handle, "g_settings_schema_source_get_default", gio.schemaSourceGetDefault)
        && resolve(handle, "g_settings_schema_source_lookup", gio.schemaSourceLookup)
        && resolve(handle, "g_settings_schema_has_key", gio.schemaHasKey)
        && resolve(handle, "g_settings_schema_unref", gio.schemaUnref)
        && resolve(handle, "g_settings_new_full", gio.settingsNewFull)
        && resolve(handle, "g_settings_sync", gio.settingsSync)
        && resolve(handle, "g_settings_is_writable", gio.settingsIsWritable)
        && resolve(handle, "g_settings_set_double", gio.settingsSetDouble)
        && resolve(handle, "g_settings_get_double", gio.settingsGetDouble)
        && resolve(handle, "g_settings_set_int", gio.settingsSetInt)
        && resolve(handle, "g_settings_get_int", gio.settingsGetInt);
    // GIO stays loaded: its type system cannot be unloaded safely.
    return complete ? &gio : nullptr;
}

} // namespace

const GioLibrary *GioLibrary::get()
{
    static const GioLibrary *const loaded = load();
    return loaded;
}
