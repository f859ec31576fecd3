#pragma once

#include "C_DisponibilidadeCaixaDetalhe.h"
#include "platform/ui/FormPointer.h"

#include <QDate>
#include <cstdint>

// The cash viewer of the daily purchase limit, for one company from a base
// date that is never before today.
class TF_DisponibilidadeCaixaDetalhe : public TCF_DisponibilidadeCaixaDetalhe {
    Q_OBJECT
public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* owner);
    ~TF_DisponibilidadeCaixaDetalhe() override;

    // The company shown.
    std::int64_t vCodigoEmpresa = 0;

    QDate dataBase() const;
    // Puts a day before the server's back to the server's, with a warning.
    void setDataBase(const QDate& data);
    // As "&Localizar": reloads the days.
    void Localiza();
    void B_LocalizaClick() override;
};

extern ui::FormPointer<TF_DisponibilidadeCaixaDetalhe> F_DisponibilidadeCaixaDetalhe;
