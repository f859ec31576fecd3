// Two of our libraries loaded into one host, as the ERP loads them: each
// works in Brazilian formats while it is loaded, and the host gets its own
// default locale back once both are gone, whichever goes first.
#include "fixtures/TestDatabase.h"

#include <QLocale>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>

namespace {

// Owns one dlopen handle. Copying is deleted because two owners would each try to unload the same
// handle.
class Biblioteca {
public:
    // RTLD_LOCAL keeps the symbols of the libraries apart, which matters because each exports its
    // own DBSync and LibExit.
    explicit Biblioteca(const char* caminho) : handle_(dlopen(caminho, RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(handle_, nullptr) << dlerror();
    }
    ~Biblioteca() { descarrega(); }
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    void sincroniza(PGconn* sessao) {
        // The host hands the parameters over before each library's DBSync.
        fixtures::exec(sessao, "INSERT INTO vorta.vorta_session (name, n_value, c_value)"
                               " VALUES ('*BDE*LANGUAGE', 1, '1')");
        funcao<void (*)(void*, void*, void*)>("DBSync")(nullptr, sessao, nullptr);
    }
    void descarrega() {
        if (!handle_)
            return;
        // LibExit has to run before dlclose, as its address is no longer valid once the library is
        // unmapped. Clearing the handle afterwards lets the destructor follow an explicit call
        // without unloading twice.
        funcao<void (*)()>("LibExit")();
        EXPECT_EQ(dlclose(handle_), 0) << dlerror();
        handle_ = nullptr;
    }

private:
    // F is taken on the caller's word: dlsym returns a bare address, and nothing compares it with
    // the real signature.
    template <class F> F funcao(const char* nome) {
        void* s = handle_ ? dlsym(handle_, nome) : nullptr;
        if (!s)
            throw std::runtime_error(std::string("sem ") + nome);
        return reinterpret_cast<F>(s);
    }
    void* handle_;
};

class DuasBibliotecasTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        fixtures::exec(host.get(), "SET ROLE vorta_user");
        fixtures::exec(host.get(), "CALL vorta.set_nls_parameters()");
        fixtures::exec(host.get(), "CALL vorta_pkg_vorta.set_empresa(1)");
        // German differs from both the C locale and pt_BR, so finding de_DE at the end proves a
        // real restoration.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    fixtures::TestDatabase testDb;
    fixtures::Connection host = testDb.connect(fixtures::buyer());
};

TEST_P(DuasBibliotecasTest, TheHostsLocaleComesBackWhicheverLibraryGoesFirst) {
    Biblioteca precos(VORTA_PRECOORIGEM), monitor(VORTA_MONITORPRECO);
    precos.sincroniza(host.get());
    monitor.sincroniza(host.get());
    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR");

    // With true, precos goes first. If each library simply put back the locale it had found,
    // precos would restore de_DE too early and monitor would then leave pt_BR behind.
    Biblioteca& primeira = GetParam() ? precos : monitor;
    Biblioteca& segunda = GetParam() ? monitor : precos;
    primeira.descarrega();
    EXPECT_EQ(QLocale().name().toStdString(), "pt_BR")
        << "the other library still works in Brazilian formats";
    segunda.descarrega();
    EXPECT_EQ(QLocale().name().toStdString(), "de_DE") << "the host's own locale";
}

INSTANTIATE_TEST_SUITE_P(Ordem, DuasBibliotecasTest, ::testing::Bool(), [](const auto& p) {
    return std::string(p.param ? "FirstLoadedGoesFirst" : "LastLoadedGoesFirst");
});

} // namespace
