#pragma once

#include "fixtures/TestDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <string>
#include <thread>

namespace faults {

// Ends the server session behind a connection from another session, as an
// administrator or a dropped network would. Either at once, or from a thread
// of its own as soon as that session waits for a lock the test holds, so the
// loss lands in the middle of the statement.
class EncerraSessao {
public:
    EncerraSessao(const fixtures::TestDatabase& db, PGconn* alvo)
        : pid_(std::to_string(PQbackendPID(alvo))), admin_(db.connect()) {}
    ~EncerraSessao() {
        if (thread_.joinable())
            thread_.join();
    }
    EncerraSessao(const EncerraSessao&) = delete;
    EncerraSessao& operator=(const EncerraSessao&) = delete;

    // Ends it now and returns when the session is gone.
    void agora() { fixtures::exec(admin_.get(), "SELECT pg_terminate_backend(" + pid_ + ", 30000)"); }

    // Ends it once it waits on a lock; gives up after 30 s (the test then
    // sees that nothing was ended).
    void aoEsperarBloqueio() {
        thread_ = std::thread([this] {
            try {
                for (int i = 0; i < 30000; ++i) {
                    if (fixtures::exec(admin_.get(), "SELECT count(*) FROM pg_stat_activity WHERE pid = " +
                                                         pid_ + " AND wait_event_type = 'Lock'") == "1") {
                        agora();
                        encerrada_ = true;
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            } catch (const std::exception&) {
            }
        });
    }
    // Waits for the thread; true when it ended the session.
    bool encerrou() {
        if (thread_.joinable())
            thread_.join();
        return encerrada_;
    }

private:
    std::string pid_;
    fixtures::Connection admin_;
    std::thread thread_;
    std::atomic<bool> encerrada_{false};
};

// The message a lost connection gives, whatever the action.
inline const char* const ConexaoPerdida =
    "A conexão com o banco de dados foi perdida. Feche esta tela e entre novamente no sistema.";

// What the library says once when the loss closes its forms.
inline const char* const NaoGravado =
    "A conexão com o banco de dados foi perdida e o que não foi gravado se perdeu. As telas serão "
    "fechadas: entre novamente no sistema e abra a tela outra vez.";

} // namespace faults
