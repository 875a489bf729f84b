/*
 * Builds each register's table description on its first use and hands out that same constant
 * object from then on. The split into key and columns is what the host imports rely on: they
 * delete by the key, then insert the key values followed by the column values, all bound by
 * position.
 */
#include "in86/auxiliary/AuxiliaryGateway.h"

#include "in86/frame/TableColumns.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

// ImportaParticipantesHost lists its nineteen values in the order of these columns, so a column
// added, removed or moved here needs the same change there.
const DocumentTable& AuxiliaryGateway::participants() {
    static const DocumentTable t(
        {.table = u"QZCadastroPJPF"_s,
         .key = namedColumns({"CODIGOEMP", "CODPARTICIPANTE"}),
         .columns = namedColumns({"DATAATUALIZACAO", "CNPJCPF", "INSCESTADUAL", "INSCMUNICIPAL", "RAZAOSOCIAL",
                                  "ENDERECO", "BAIRRO", "MUNICIPIO", "UF", "PAIS", "CEP", "CONTATO", "TELEFONE", "FAX",
                                  "CELULAR", "CARGO", "CEPPOSTAL", "CAIXAPOSTAL", "EMAIL"}),
         .details = {}});
    return t;
}

const DocumentTable& AuxiliaryGateway::items() {
    static const DocumentTable t({.table = u"QZCadastroItem"_s,
                                  .key = namedColumns({"CODIGOEMP", "CODIGOITEM"}),
                                  .columns = namedColumns({"DATAATUALIZACAO", "DESCRICAO"}),
                                  .details = {}});
    return t;
}

const DocumentTable& AuxiliaryGateway::earnings() {
    static const DocumentTable t({.table = u"QZProvDesc"_s,
                                  .key = namedColumns({"CODIGOEMP", "PROVDESC"}),
                                  .columns = namedColumns({"DATAATUALIZACAO", "DESCRICAO"}),
                                  .details = {}});
    return t;
}

}  // namespace vexqz::in86
