/*
 * Builds the two layout profiles that tell the SPED writer which records each block lists and
 * which fields each record carries. Plain text tables are split on spaces into block lists and a
 * map from record code to field names. The later profile starts as a copy of the earlier one and
 * is then edited, so a change to the first table also reaches the second unless the edits undo it.
 * Each profile is built once, on first request, and then shared by const reference. Lookups by
 * block and the list of records for 9900 are derived from the block lists, not from the field map.
 */
#include "sped/generator/LayoutSped.h"

namespace vexqz {

namespace {
// Splits on spaces only, so a field name such as "TP_CT-e" stays whole. Empty parts are dropped,
// which makes doubled or trailing spaces harmless. A missing space is not: the long block lists
// below are adjacent literals that the compiler joins, so without the space at the end of a piece
// "0450 " and "0500" would become the single code "04500500".
QStringList lista(const char* registros) {
    return QString::fromLatin1(registros).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
// Each line: a record, then the names of its fields.
template <std::size_t N>
void addRecordFields(LayoutSped& l, const char* const (&linhas)[N]) {
    // N is deduced from the array itself, so rows can be added to a table without keeping a count.
    for (const char* linha : linhas) {
        QStringList nomes = lista(linha);
        // Taking the code off the front leaves just the fields after REG: "0001 IND_MOV" becomes
        // key "0001" with the list [IND_MOV]. Each row must hold at least a code, because
        // takeFirst may not be called on an empty list.
        const QString registro = nomes.takeFirst();
        // A code already in the map has its field list replaced, so with two rows for one record
        // the later row wins.
        l.campos.insert(registro, nomes);
    }
}
}  // namespace

// The static local is initialised once, even if several threads ask at the same time, and lives
// until the program ends. GeradorSped keeps a reference to the layout it is given, so that
// lifetime matters.
const LayoutSped& LayoutSped::ate202503() {
    static const LayoutSped layout = [] {
        LayoutSped l;
        l.nome = QStringLiteral("ate202503");
        l.janela = QStringLiteral("frmMovQZSpc");
        // The order of blocks, and of records inside each, is the order in which lista9900 returns
        // them. These lists are wider than the field table below: C175 or D500, for example, is
        // listed here but has no field names in this profile.
        l.blocos = {
            {QStringLiteral("0"), lista("0000 0001 0100 0110 0111 0140 0145 0150 0190 0200 0205 0206 0208 0400 0450 "
                                        "0500 0600 0900 0990")},
            {QStringLiteral("A"), lista("A001 A010 A100 A110 A111 A120 A170 A990")},
            {QStringLiteral("C"), lista("C001 C010 C100 C110 C111 C120 C170 C175 C180 C181 C185 C188 C190 C191 C195 "
                                        "C198 C199 C380 C381 C385 C395 C396 C400 C405 C481 C485 C489 C490 C491 C495 "
                                        "C499 C500 C501 C505 C509 C600 C601 C605 C609 C990")},
            {QStringLiteral("D"), lista("D001 D010 D100 D101 D105 D111 D200 D201 D205 D209 D300 D309 D350 D359 D500 "
                                        "D501 D505 D509 D600 D601 D605 D609 D990")},
            {QStringLiteral("F"), lista("F001 F010 F100 F111 F120 F129 F130 F139 F150 F200 F205 F210 F211 F500 F525 "
                                        "F600 F700 F800 F990")},
            {QStringLiteral("M"), lista("M001 M100 M105 M110 M200 M210 M211 M215 M220 M230 M300 M350 M400 M410 M500 "
                                        "M505 M510 M600 M610 M611 M615 M620 M630 M700 M800 M810 M990")},
            {QStringLiteral("P"), lista("P001 P010 P100 P110 P199 P200 P210 P990")},
            {QStringLiteral("1"), lista("1001 1010 1011 1020 1050 1100 1101 1102 1200 1210 1220 1300 1500 1501 1502 "
                                        "1600 1610 1620 1700 1800 1809 1900 1990")},
            {QStringLiteral("9"), lista("9001 9900 9990 9999")},
        };
        // Each record the writer writes, then its fields after REG.
        static const char* const campos[] = {
            "0000 COD_VER TIPO_ESCRIT IND_SIT_ESP NUM_REC_ANTERIOR DT_INI DT_FIN NOME CNPJ UF COD_MUN SUFRAMA IND_NAT_PJ IND_ATIV",
            "0001 IND_MOV",
            "0100 NOME CPF CRC CNPJ CEP END NUM COMPL BAIRRO FONE FAX EMAIL COD_MUN",
            "0110 COD_INC_TRIB IND_APRO_CRED COD_TIPO_CONT IND_REG_CUM",
            "0111 REC_BRU_NCUM_TRIB_MI REC_BRU_NCUM_NT_MI REC_BRU_NCUM_EXP REC_BRU_CUM REC_BRU_TOTAL",
            "0140 COD_EST NOME CNPJ UF IE COD_MUN IM SUFRAMA",
            "0145 COD_INC_TRIB VL_REC_TOT VL_REC_ATIV VL_REC_DEMAIS_ATIV INFO_COMPL",
            "0150 COD_PART NOME COD_PAIS CNPJ CPF IE COD_MUN SUFRAMA END NUM COMPL BAIRRO",
            "0190 UNID DESCR",
            "0200 COD_ITEM DESCR_ITEM COD_BARRA COD_ANT_ITEM UNID_INV TIPO_ITEM COD_NCM EX_IPI COD_GEN COD_LST ALIQ_ICMS",
            "0400 COD_NAT DESCR_NAT",
            "0450 COD_INF TXT",
            "0500 DT_ALT COD_NAT_CC IND_CTA NIVEL COD_CTA NOME_CTA COD_CTA_REF CNPJ_EST",
            "0600 DT_ALT COD_CCUS CCUS",
            "0990 QTD_LIN_0",
            "A001 IND_MOV",
            "A010 CNPJ",
            "A100 IND_OPER IND_EMIT COD_PART COD_SIT SER SUB NUM_DOC CHV_NFSE DT_DOC DT_EXE_SERV VL_DOC IND_PGTO VL_DESC VL_BC_PIS VL_PIS VL_BC_COFINS VL_COFINS VL_PIS_RET VL_COFINS_RET VL_ISS",
            "A110 COD_INF TXT_COMPL",
            "A111 NUM_PROC IND_PROC",
            "A120 VL_TOT_SERV VL_BC_PIS VL_PIS_IMP DT_PAG_PIS VL_BC_COFINS VL_COFINS_IMP DT_PAG_COFINS LOC_EXE_SERV",
            "A170 NUM_ITEM COD_ITEM DESCR_COMPL VL_ITEM VL_DESC NAT_BC_CRED IND_ORIG_CRED CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA COD_CCUS",
            "A990 QTD_LIN_A",
            "C001 IND_MOV",
            "C010 CNPJ IND_ESCRI",
            "C100 IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER NUM_DOC CHV_NFE DT_DOC DT_E_S VL_DOC IND_PGTO VL_DESC VL_ABAT_NT VL_MERC IND_FRT VL_FRT VL_SEG VL_OUT_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST VL_IPI VL_PIS VL_COFINS VL_PIS_ST VL_COFINS_ST",
            "C110 COD_INF TXT_COMPL",
            "C111 NUM_PROC IND_PROC",
            "C120 COD_DOC_IMP NUM_DOC_IMP VL_PIS_IMP VL_COFINS_IMP NUM_ACDRAW",
            "C170 NUM_ITEM COD_ITEM DESCR_COMPL QTD UNID VL_ITEM VL_DESC IND_MOV CST_ICMS CFOP COD_NAT VL_BC_ICMS ALIQ_ICMS VL_ICMS VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_APUR CST_IPI COD_ENQ VL_BC_IPI ALIQ_IPI VL_IPI CST_PIS VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_COFINS COD_CTA",
            "C500 COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC DT_ENT VL_DOC VL_ICMS COD_INF VL_PIS VL_COFINS CHV_DOCe",
            "C501 CST_PIS VL_ITEM NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA",
            "C505 CST_COFINS VL_ITEM NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA",
            "C509 NUM_PROC IND_PROC",
            "C990 QTD_LIN_C",
            "D001 IND_MOV",
            "D010 CNPJ",
            "D100 IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC CHV_CTE DT_DOC DT_A_P TP_CT-e CHV_CTE_REF VL_DOC VL_DESC IND_FRT VL_SERV VL_BC_ICMS VL_ICMS VL_NT COD_INF COD_CTA",
            "D101 IND_NAT_FRT VL_ITEM CST_PIS NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA",
            "D105 IND_NAT_FRT VL_ITEM CST_COFINS NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA",
            "D111 NUM_PROC IND_PROC",
            "D990 QTD_LIN_D",
            "F001 IND_MOV",
            "F010 CNPJ",
            "F100 IND_OPER COD_PART COD_ITEM DT_OPER VL_OPER CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS NAT_BC_CRED IND_ORIG_CRED COD_CTA COD_CCUS DESC_DOC_OPER",
            "F111 NUM_PROC IND_PROC",
            "F120 NAT_BC_CRED IDENT_BEM_IMOB IND_ORIG_CRED IND_UTIL_BEM_IMOB VL_OPER_DEP PARC_OPER_NAO_BC_CRED CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA COD_CCUS DESC_BEM_IMOB",
            "F129 NUM_PROC IND_PROC",
            "F130 NAT_BC_CRED IDENT_BEM_IMOB IND_ORIG_CRED IND_UTIL_BEM_IMOB MES_OPER_AQUIS VL_OPER_AQUIS PARC_OPER_NAO_BC_CRED VL_BC_CRED IND_NR_PARC CST_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA COD_CCUS DESC_BEM_IMOB",
            "F139 NUM_PROC IND_PROC",
            "F500 VL_REC_CAIXA CST_PIS VL_DESC_PIS VL_BC_PIS ALIQ_PIS VL_PIS CST_COFINS VL_DESC_COFINS VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_MOD CFOP COD_CTA INFO_COMPL",
            "F525 VL_REC IND_REC CNPJ_CPF NUM_DOC COD_ITEM VL_REC_DET CST_PIS CST_COFINS INFO_COMPL COD_CTA",
            "F600 IND_NAT_RET DT_RET VL_BC_RET VL_RET COD_REC IND_NAT_REC CNPJ VL_RET_PIS VL_RET_COFINS IND_DEC",
            "F990 QTD_LIN_F",
            "M001 IND_MOV",
            "M100 COD_CRED IND_CRED_ORI VL_BC_PIS ALIQ_PIS QUANT_BC_PIS ALIQ_PIS_QUANT VL_CRED VL_AJUS_ACRES VL_AJUS_REDUC VL_CRED_DIF VL_CRED_DISP IND_DESC_CRED VL_CRED_DESC SLD_CRED",
            "M105 NAT_BC_CRED CST_PIS VL_BC_PIS_TOT VL_BC_PIS_CUM VL_BC_PIS_NC VL_BC_PIS QUANT_BC_PIS_TOT QUANT_BC_PIS DESC_CRED",
            "M110 IND_AJ VL_AJ COD_AJ NUM_DOC DESCR_AJ DT_REF",
            "M500 COD_CRED IND_CRED_ORI VL_BC_COFINS ALIQ_COFINS QUANT_BC_COFINS ALIQ_COFINS_QUANT VL_CRED VL_AJUS_ACRES VL_AJUS_REDUC VL_CRED_DIFER VL_CRED_DISP IND_DESC_CRED VL_CRED_DESC SLD_CRED",
            "M505 NAT_BC_CRED CST_COFINS VL_BC_COFINS_TOT VL_BC_COFINS_CUM VL_BC_COFINS_NC VL_BC_COFINS QUANT_BC_COFINS_TOT QUANT_BC_COFINS DESC_CRED",
            "M510 IND_AJ VL_AJ COD_AJ NUM_DOC DESCR_AJ DT_REF",
            "M990 QTD_LIN_M",
            "P001 IND_MOV",
            "P010 CNPJ",
            "P100 DT_INI DT_FIN VL_REC_TOT_EST COD_ATIV_ECON VL_REC_ATIV_ESTAB VL_EXC VL_BC_CONT ALIQ_CONT VL_CONT_APU COD_CTA INFO_COMPL",
            "P110 NUM_CAMPO COD_DET DET_VALOR INF_COMPL",
            "P199 NUM_PROC IND_PROC",
            "P200 PER_REF VL_TOT_CONT_APU VL_TOT_AJ_REDUC VL_TOT_AJ_ACRES VL_TOT_CONT_DEV COD_REC",
            "P210 IND_AJ VL_AJ COD_AJ NUM_DOC DESCR_AJ DT_REF",
            "P990 QTD_LIN_P",
            "1001 IND_MOV",
            "1900 CNPJ COD_MOD SER SUB_SER COD_SIT VL_TOT_REC QUANT_DOC CST_PIS CST_COFINS CFOP INF_COMPL COD_CTA",
            "1990 QTD_LIN_1",
            "9001 IND_MOV",
            "9900 REG_BLC QTD_REG_BLC",
            "9990 QTD_LIN_9",
            "9999 QTD_LIN",
        };
        // Fills only the field map; a record added to the table must also be put in its block's
        // list above to be seen by lista9900.
        addRecordFields(l, campos);
        return l;
    }();
    return layout;
}

// Works on its own copy, so the edits below leave the ate202503 profile as it was.
const LayoutSped& LayoutSped::aPartir202504() {
    static const LayoutSped layout = [] {
        // The same records as up to 03/2025, less 0145 and block P, plus the communication
        // documents of block D.
        LayoutSped l = ate202503();
        // The copy carries the earlier profile's name and window, so both have to be replaced.
        l.nome = QStringLiteral("aPartir202504");
        l.janela = QStringLiteral("frmMovQZSpc202504");
        l.temRegistro0145 = false;
        l.temBlocoP = false;
        l.temComunicacao = true;
        // The field names of block P go first, while its record list can still be read. The
        // pointer leads into l.blocos and would no longer be valid after the removal that follows.
        if (const BlocoLayout* p = l.bloco(QStringLiteral("P")))
            for (const QString& r : p->registros) l.campos.remove(r);
        l.blocos.removeIf([](const BlocoLayout& b) { return b.bloco == QLatin1String("P"); });
        // The loop variable must be a reference, or the code would be removed from temporary
        // copies. Blocks without 0145 are left unchanged.
        for (BlocoLayout& b : l.blocos) b.registros.removeAll(QStringLiteral("0145"));
        // Block lists and field map are separate, so the record has to be taken out of both.
        l.campos.remove(QStringLiteral("0145"));
        static const char* const campos[] = {
            "D500 IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB NUM_DOC DT_DOC DT_A_P VL_DOC VL_DESC VL_SERV VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS COD_INF VL_PIS VL_COFINS CHV_DOCe",
            "D501 CST_PIS VL_ITEM NAT_BC_CRED VL_BC_PIS ALIQ_PIS VL_PIS COD_CTA",
            "D505 CST_COFINS VL_ITEM NAT_BC_CRED VL_BC_COFINS ALIQ_COFINS VL_COFINS COD_CTA",
            "D509 NUM_PROC IND_PROC",
        };
        // D500, D501, D505 and D509 are already in the inherited list of block D, so only their
        // field names are added and the result of lista9900 does not change for them.
        addRecordFields(l, campos);
        return l;
    }();
    return layout;
}

// Walks the blocks in layout order and pairs each record with the condition for its 9900 line. It
// decides nothing about the current run; the caller has to evaluate the condition.
QVector<Registro9900> LayoutSped::lista9900() const {
    QVector<Registro9900> out;
    for (const BlocoLayout& b : blocos) {
        // Block 9 is left out, so 9001, 9900, 9990 and 9999 are not in the result.
        if (b.bloco == QLatin1String("9")) continue;
        for (const QString& r : b.registros) {
            Condicao9900 c = Condicao9900::Sempre;
            // All of block P shares the condition of 0145: P100 gives Com0145, F525 gives
            // Consolidada and F600 stays Sempre. In the aPartir202504 profile both 0145 and block
            // P are gone, so no entry gets Com0145.
            if (r == QLatin1String("0145") || b.bloco == QLatin1String("P")) c = Condicao9900::Com0145;
            else if (r == QLatin1String("F500") || r == QLatin1String("F525") || r == QLatin1String("1900"))
                c = Condicao9900::Consolidada;
            out.append({r, c});
        }
    }
    return out;
}

// Gives the first block with exactly this name, or null if the profile lacks it, as with "P" in
// aPartir202504, so callers must check. The pointer refers to an element of blocos and holds only
// while that list is not changed.
const BlocoLayout* LayoutSped::bloco(const QString& nome) const {
    for (const BlocoLayout& b : blocos)
        if (b.bloco == nome) return &b;
    return nullptr;
}

}  // namespace vexqz
