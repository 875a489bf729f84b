#pragma once
// A structural check of a written EFD-Contribuições file against its layout profile, the
// checks the authority's validator makes before it looks at the figures:
// - line form: "|REG|...|" with CR LF, no control character inside a line, a record the
//   profile knows, with the profile's number of fields;
// - field forms by the field's official name: dates (DT_*) DDMMYYYY and real, amounts,
//   rates and quantities (VL_*, ALIQ_*, QUANT_*, ...) digits with a decimal comma, CNPJ
//   and CPF with right check digits, NF-e/CT-e keys of 44 digits with a right check digit;
// - references to block 0 within the establishment (the 0140 whose CNPJ the document
//   block's X010 names): COD_PART to 0150, COD_ITEM to 0200, COD_NAT to 0400, UNID and
//   UNID_INV to 0190; COD_CTA to the company's 0500;
// - the counts: each X001 against its block's lines, each X990, every 9900, 9990 and 9999;
// - block 9 lists exactly the profile's registers in the profile's order (0145 and block P
//   only when the file has 0145 lines, F500, F525 and 1900 only for IND_REG_CUM 1 or 2).
// It answers the faults found, one text each ("linha 12 (C100): ..."); none when the file
// passes.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sped/generator/LayoutSped.h"

namespace vexqz {

QStringList ConfereArquivoSped(const QByteArray& arquivo, const LayoutSped& layout = LayoutSped::ate202503());

// A 44-digit access key (NF-e, CT-e and the like) whose last digit is the modulo-11
// check digit of the first 43. Any character but a digit makes it invalid.
bool ChaveAcessoValida(const QString& chave);
// The check digit of the first 43 digits of a key; -1 when the text is not 43 digits.
int DigitoChaveAcesso(const QString& chave43);

}  // namespace vexqz
