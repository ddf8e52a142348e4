/*
 * Stores, reads and deletes named strings in the keyring with blocking libsecret calls. Each
 * operation connects to the session bus first and gives up if that fails. Failures go to report as
 * text built by describe, while a lookup that finds nothing gives an empty optional without a
 * report.
 */
#include "platform/desktop/LibsecretSecretStore.h"

#include <libsecret/secret.h>

namespace vx::platform {

namespace {

const SecretSchema& schema()
{
    // Items are matched by schema name and the "setting" attribute, so changing either would leave
    // stored secrets unfound. The null entry ends the attribute list.
    static const SecretSchema vantorix = {
        "org.vantorix.Vantorix.Setting",
        SECRET_SCHEMA_NONE,
        {{"setting", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return vantorix;
}

// The service's error texts say what failed (no bus, locked keyring), never the secret.
std::string describe(const char* what, GError* error)
{
    // Takes ownership of the error and frees it, so callers must not touch it afterwards.
    std::string text = std::string("secret store: ") + what;
    if (error) {
        text += ": ";
        text += error->message;
        g_error_free(error);
    }
    return text;
}

} // namespace

bool LibsecretSecretStore::connect()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        report(describe("no session bus", error));
        return false;
    }
    if (error)
        g_error_free(error);
    // The shared session connection would otherwise end the game with SIGTERM when the bus goes.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    // Drops only our reference. The connection is shared within the process, so the setting above
    // also holds for libsecret's use of it.
    g_object_unref(bus);
    return true;
}

bool LibsecretSecretStore::store(const std::string& name, const std::string& secret)
{
    if (!connect())
        return false;
    GError* error = nullptr;
    const std::string label = "Vantorix " + name;
    // Storing under an existing name replaces its secret. The final nullptr ends the attribute
    // pairs.
    const gboolean stored = secret_password_store_sync(&schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
        secret.c_str(), nullptr, &error, "setting", name.c_str(), nullptr);
    if (!stored || error) {
        report(describe("cannot keep a secret", error));
        return false;
    }
    return true;
}

std::optional<std::string> LibsecretSecretStore::lookup(const std::string& name)
{
    if (!connect())
        return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(&schema(), nullptr, &error, "setting", name.c_str(), nullptr);
    // A null result means either failure or no such item, so the error is what tells them apart
    // and is checked first.
    if (error) {
        report(describe("cannot look a secret up", error));
        secret_password_free(found);
        return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    std::string secret(found);
    // Wipes the service's copy before freeing it.
    secret_password_free(found);
    return secret;
}

bool LibsecretSecretStore::remove(const std::string& name)
{
    if (!connect())
        return false;
    GError* error = nullptr;
    // False without an error only means there was nothing to delete.
    secret_password_clear_sync(&schema(), nullptr, &error, "setting", name.c_str(), nullptr);
    if (error) {
        report(describe("cannot delete a secret", error));
        return false;
    }
    return true;
}

} // namespace vx::platform
