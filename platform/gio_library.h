#pragma once

// GLib headers first: Qt's keyword macros would clash with their member names.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

// The few GIO calls the desktop pointer settings use, taken from the system's
// GIO library when they are first needed. The program does not link GIO: it
// and the libraries it pulls in (GObject's type system among them) would
// otherwise be loaded and set up at every start, although only a profile
// switch on a GNOME-like desktop ever reaches GSettings.
struct GioLibrary
{
    decltype(&g_settings_backend_get_default) settingsBackendGetDefault;
    decltype(&g_type_name) typeName;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_schema_has_key) schemaHasKey;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_settings_new_full) settingsNewFull;
    decltype(&g_settings_sync) settingsSync;
    decltype(&g_settings_is_writable) settingsIsWritable;
    decltype(&g_settings_set_double) settingsSetDouble;
    decltype(&g_settings_get_double) settingsGetDouble;
    decltype(&g_settings_set_int) settingsSetInt;
    decltype(&g_settings_get_int) settingsGetInt;

    // The loaded functions; null (with one debug line, once) when the library
    // or one of them is missing.
    static const GioLibrary *get();
};
