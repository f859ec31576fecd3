#pragma once

#include "C_OrdemCompraFecharPrevisaoEscala.h"

#include <QDate>
#include <cstdint>

// Closes or reopens the slaughter forecast of a production line's day. What
// it does follows its button's caption, which the calendar gives it.
class TF_OrdemCompraFecharPrevisaoEscala : public TCF_OrdemCompraFecharPrevisaoEscala {
    Q_OBJECT
public:
    explicit TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner);

    QDate vDataAbate;
    std::int64_t vIdLinhaProducao = 0;

    void btnFecharClick();

protected:
    void FormShow() override;

private:
    void fechar(const QDate& dia);
    void reabrir(const QDate& dia);
    // Runs the package's procedure and commits; a failure is shown and the
    // dialog stays.
    bool executa(const QString& procedimento, const QDate& dia);
};
