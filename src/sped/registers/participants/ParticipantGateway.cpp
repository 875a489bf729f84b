/*
 * Holds the description of the participant register and passes look-ups, inserts and replacements
 * on to it. A row's values travel as a plain list matched to the columns by position, so the order
 * in participants() binds the callers as well. replace deletes the old row and lets the caller's
 * insertBody write the new one; insert can be that body.
 */
#include "sped/registers/participants/ParticipantGateway.h"

namespace vexqz {

const DocumentTable& ParticipantGateway::participants() {
    // Built at the first call and shared by the gateways, since it holds no connection: m_db is
    // given with each operation.
    static const DocumentTable t({.table = QStringLiteral("QZSCadastroPJPF"),
                                  .key = {{.name = QStringLiteral("CODIGOEMP"), .width = 2},
                                          {.name = QStringLiteral("CODPARTICIPANTE"), .width = 14}},
                                  .columns = {{.name = QStringLiteral("RAZAOSOCIAL"), .width = 100},
                                              {.name = QStringLiteral("CNPJCPF"), .width = 14},
                                              {.name = QStringLiteral("INSCESTADUAL"), .width = 14},
                                              {.name = QStringLiteral("INSCMUNICIPAL"), .width = 14},
                                              {.name = QStringLiteral("SUFRAMA"), .width = 15},
                                              {.name = QStringLiteral("ENDERECO"), .width = 60},
                                              {.name = QStringLiteral("NUMERO"), .width = 10},
                                              {.name = QStringLiteral("COMPLEMENTO"), .width = 60},
                                              {.name = QStringLiteral("BAIRRO"), .width = 60},
                                              {.name = QStringLiteral("CEP"), .width = 8},
                                              {.name = QStringLiteral("MUNICIPIO"), .width = 30},
                                              {.name = QStringLiteral("UF"), .width = 2},
                                              {.name = QStringLiteral("PAIS"), .width = 2},
                                              {.name = QStringLiteral("IndNatRetencao"), .width = 2},
                                              {.name = QStringLiteral("CodigoRetPIS"), .width = 4},
                                              {.name = QStringLiteral("CodigoRetCOFINS"), .width = 4},
                                              {.name = QStringLiteral("DATAATUALIZACAO"), .width = 8}},
                                  .details = {}});
    return t;
}

bool ParticipantGateway::exists(const QString& empresa, const QString& codigo) const {
    return participants().exists(m_db, {empresa, codigo});
}

bool ParticipantGateway::existsWithDocument(const QString& empresa, const QString& cnpjCpf) const {
    const auto& key = participants().config().key;
    // Taken by position: index 1 is CNPJCPF, the second column after the key. A column put before
    // it would turn this into a search on another field.
    const auto& documento = participants().config().columns[1];
    // Both values take their column's form first, so an eleven-digit CPF is compared in the width
    // of the 14-character column.
    return participants().table().exists(m_db, {{key[0].name, DocumentTable::normalize(key[0], empresa)},
                                                {documento.name, DocumentTable::normalize(documento, cnpjCpf)}});
}

// values needs one entry for each of the 17 columns, the update date last.
void ParticipantGateway::insert(const QString& empresa, const QString& codigo, const QVariantList& values) const {
    participants().insert(m_db, {empresa, codigo}, values);
}

void ParticipantGateway::replace(const QString& empresa, const QString& codigo,
                                 const std::function<void()>& insertBody) const {
    participants().replace(m_db, {empresa, codigo}, insertBody);
}

}  // namespace vexqz
