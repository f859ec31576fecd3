/*
 * Checks that secrets sealed under a key open again with that key, and that anything else reads as
 * an empty optional. Text goes through sealSecret into a "v1:" string fit for storage and back
 * through openSecret. Keys themselves come from base64 through secretKeyFromBase64, which accepts
 * 32 bytes only.
 */
#include "platform/net/Secret.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

const std::string Chave(32, '\x5a');
// Differs from Chave by a single bit in each byte, so a near miss must fail as well.
const std::string OutraChave(32, '\x5b');

std::string texto(const QString& s) {
    return s.toStdString();
}

TEST(Secret, OpensWhatItSealedForEveryLength) {
    const QString acentos = QStringLiteral("çãéíõú");
    // The lengths are counted in UTF-8 bytes: 0, 1, 6 and 510. The last is 6 letters repeated 43
    // times, 258 characters, cut to 255 of two bytes each.
    for (const std::string& s : {std::string(), std::string("x"), texto(QStringLiteral("senhá")),
                                 texto(QString(acentos).repeated(43).left(255))}) {
        SCOPED_TRACE(s.size());
        const std::string guardado = net::sealSecret(s, Chave);
        EXPECT_TRUE(guardado.starts_with("v1:"));
        // Not in clear (a short text may turn up in random base64 by chance).
        if (s.size() >= 5) {
            EXPECT_EQ(guardado.find(s), std::string::npos);
        }
        const auto aberto = net::openSecret(guardado, Chave);
        ASSERT_TRUE(aberto.has_value());
        EXPECT_EQ(*aberto, s);
    }
    // Guards the test's own data: after the trip through UTF-8 it is still 255 characters, not
    // 510.
    EXPECT_EQ(QString::fromStdString(texto(QString(acentos).repeated(43).left(255))).size(), 255);
}

TEST(Secret, TwoSealsOfOneTextDiffer) {
    // Something that changes from call to call enters each seal, so equal texts cannot be
    // recognised by equal stored values.
    EXPECT_NE(net::sealSecret("senha", Chave), net::sealSecret("senha", Chave));
}

TEST(Secret, WhatCannotBeOpenedReadsAsNothing) {
    const std::string guardado = net::sealSecret("senha", Chave);
    std::string alterado = guardado;
    // A changed byte of the ciphertext (base64 'A' <-> 'B' keeps it decodable).
    alterado[20] = alterado[20] == 'A' ? 'B' : 'A';
    // Cutting 4 characters removes one whole base64 group, 3 bytes, so the length alone still
    // looks right. The "v2:" case keeps the payload intact, which leaves the prefix as the only
    // reason to refuse it.
    const struct {
        const char* nome;
        std::string valor;
        std::string chave;
    } casos[] = {
        {"another key", guardado, OutraChave},
        {"a changed byte", alterado, Chave},
        {"cut short", guardado.substr(0, guardado.size() - 4), Chave},
        {"an old-form value", "A1B2C3D4E5F6", Chave},
        {"another version", "v2:" + guardado.substr(3), Chave},
        {"not base64", "v1:@@@@", Chave},
        {"empty", "", Chave},
        {"a short key", guardado, std::string(16, 'k')},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(net::openSecret(c.valor, c.chave).has_value());
    }
}

TEST(Secret, KeyIsBase64OfThirtyTwoBytes) {
    const std::string chave64 = QByteArray(32, '\x07').toBase64().toStdString();
    ASSERT_TRUE(net::secretKeyFromBase64(chave64).has_value());
    EXPECT_EQ(*net::secretKeyFromBase64(chave64), std::string(32, '\x07'));
    // Valid base64, but of 16 bytes, so the length check has to refuse it.
    EXPECT_FALSE(net::secretKeyFromBase64(QByteArray(16, '\x07').toBase64().toStdString()));
    EXPECT_FALSE(net::secretKeyFromBase64(""));
    EXPECT_FALSE(net::secretKeyFromBase64("não é base64 nenhum de 32 bytes!!!!!!!!!!!!"));
}

} // namespace
