/*
 * Puts environment variables back at scope exit, so that one test's changes do not reach the next.
 * Both classes read the old values on construction, keep an unset variable apart from an empty
 * one, and restore in the destructor. They cannot be copied, since each copy would restore again.
 */
#pragma once
// Remembers environment variables a test changes and puts them back after it.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class EnvGuard {
public:
    explicit EnvGuard(std::vector<std::string> variables) : names(std::move(variables)) {
        for (const auto& name : names) {
            const char* value = std::getenv(name.c_str());
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvGuard() {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (saved[i]) {
                setenv(names[i].c_str(), saved[i]->c_str(), 1);
            } else {
                unsetenv(names[i].c_str());
            }
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::vector<std::string> names;
    std::vector<std::optional<std::string>> saved;
};

// Sets TZ for a test and puts the process's zone back after it.
class ZoneGuard {
public:
    ZoneGuard() {
        if (const char* zone = std::getenv("TZ")) saved = zone;
    }
    ~ZoneGuard() {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library works from its own parsed zone, so restoring the variable alone could
        // leave localtime_r on the test's zone.
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> saved;
};
