/*
 * Gathers a unit, a period, three document-type ranges and their filters, and hands them to the
 * import from the host's tables. The constructor lays out the controls, wires Enter, F2 and the
 * clicks into one entry chain, and calls limpa for the opening state. validaTudo brings the type
 * codes to a fixed width and refuses at the first check that fails. parametros copies the controls
 * into one ParametrosImportacaoHost and relies on the padded codes validaTudo leaves in them.
 * importa hands the work to the base's executa, and the work reads the parameters when it starts.
 */
#include "sped/registers/goodsnotes/frmMovQZSNfpIer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "tools/Consulta.h"

namespace vexqz {

frmMovQZSNfpIer::frmMovQZSNfpIer(QWidget* parent)
    : JanelaImportacaoPeriodo(
          {.dicaInicial = QStringLiteral("Informe a data inicial de emissão/entrada a importar. F2 - Consulta o Calendário."),
           .dicaFinal = QStringLiteral("Informe a data final de emissão/entrada a importar. F2 - Consulta o Calendário."),
           .vaziaInicial = QStringLiteral("Informe a data inicial de emissão/entrada a importar."),
           .vaziaFinal = QStringLiteral("Informe a data final de emissão/entrada a importar.")},
          parent) {
    setObjectName(QStringLiteral("frmMovQZSNfpIer"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // The grid below places txtUnidade, lblDescUnidade, txtInicial and txtFinal, which come from
    // the base class and are not created here, so this call has to stay above it.
    criaUnidadePeriodo(false);
    const char* rotulos[3] = {"Emissão própria", "Emissão de Terceiros", "Emissão própria (Devolução, Outras Entr.)"};
    for (int i = 0; i < 3; ++i) {
        // The captions are plain char arrays with accented letters, so they have to be decoded as
        // UTF-8. The index matters as well: 0, 1 and 2 are the sections that parametros passes on
        // as emissaoPropria, emissaoTerceiros and propriaEntrada.
        chkTipoNota[i] = new QCheckBox(QString::fromUtf8(rotulos[i]), this);
        chkTipoNota[i]->setObjectName(QStringLiteral("chkTipoNota%1").arg(i));
    }
    // The 5 here is the same width validaTudo pads these codes to and the length of the "ZZZZZ"
    // upper end. Changing one means changing all three.
    txtDocSaiInicial = novoCampo(QStringLiteral("txtDocSaiInicial"), 5);
    txtDocSaiFinal = novoCampo(QStringLiteral("txtDocSaiFinal"), 5);
    txtDocEntInicial = novoCampo(QStringLiteral("txtDocEntInicial"), 5);
    txtDocEntFinal = novoCampo(QStringLiteral("txtDocEntFinal"), 5);
    txtDocNFEEntInicial = novoCampo(QStringLiteral("txtDocNFEEntInicial"), 5);
    txtDocNFEEntFinal = novoCampo(QStringLiteral("txtDocNFEEntFinal"), 5);
    chkDuplicata = new QCheckBox(QStringLiteral("Só NF com duplicata"), this);
    chkDuplicata->setObjectName(QStringLiteral("chkDuplicata"));
    chkSitTribEntr = new QCheckBox(QStringLiteral("Só Situação Tributária de Crédito"), this);
    chkSitTribEntr->setObjectName(QStringLiteral("chkSitTribEntr"));
    chkSitTribEntrNFE = new QCheckBox(QStringLiteral("Só Situação Tributária de Crédito"), this);
    chkSitTribEntrNFE->setObjectName(QStringLiteral("chkSitTribEntrNFE"));

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblData"), QStringLiteral("Data de Emissão/Entrada")), 1, 0);
    g->addWidget(txtInicial, 1, 1);
    g->addWidget(txtFinal, 1, 2);
    g->addWidget(novoRotulo(QStringLiteral("lblTipoDoc"), QStringLiteral("Tipo de Documento")), 2, 1, 1, 2);
    g->addWidget(chkTipoNota[0], 3, 0);
    g->addWidget(txtDocSaiInicial, 3, 1);
    g->addWidget(txtDocSaiFinal, 3, 2);
    g->addWidget(chkDuplicata, 3, 3);
    g->addWidget(chkTipoNota[1], 4, 0);
    g->addWidget(txtDocEntInicial, 4, 1);
    g->addWidget(txtDocEntFinal, 4, 2);
    g->addWidget(chkSitTribEntr, 4, 3);
    g->addWidget(chkTipoNota[2], 5, 0);
    g->addWidget(txtDocNFEEntInicial, 5, 1);
    g->addWidget(txtDocNFEEntFinal, 5, 2);
    g->addWidget(chkSitTribEntrNFE, 5, 3);
    g->setColumnStretch(4, 1);

    auto* lembretes = new QGroupBox(QStringLiteral("Lembretes"), this);
    lembretes->setObjectName(QStringLiteral("Frame1"));
    auto* ll = new QVBoxLayout(lembretes);
    for (const QString& t :
         {QStringLiteral("As Notas Fiscais modelo 55 dos tipos a seguir deverão ser importados antes nas opções de "
                         "importação especificas"),
          QStringLiteral("Documentos de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás "),
          QStringLiteral("Documentos de Aquisição de Serviços de Comunicação e Telecomunicacão")}) {
        auto* l = new QLabel(t, lembretes);
        l->setWordWrap(true);
        ll->addWidget(l);
    }
    raiz->addWidget(lembretes);
    raiz->addWidget(novoRotulo(QStringLiteral("Label14"),
                               QStringLiteral("* Importa Empresas e Códigos de Mercadorias não cadastradas no aplicativo")));
    raiz->addStretch(1);
    criaBotoes(raiz, QStringLiteral("Importa Notas Fiscais da Saída ou de Entrada conforme parâmetros informados"));

    // F2 look-ups; the unit of the type look-ups is the one on screen when F2 is pressed.
    auto consulta = [this](QLineEdit* c, const QString& titulo, const QString& sql, bool comUnidade) {
        // The inner function is kept by registra and runs long after the constructor has ended, so
        // it copies the field pointer, title, SQL and flag instead of referring to them.
        return [this, c, titulo, sql, comUnidade] {
            // The values go in the order of the question marks in the SQL: the company first, then
            // the unit, padded to 8 places.
            QVariantList p{gSessao().gCodigoEmp};
            if (comUnidade) p << padTexto(txtUnidade->text(), 8);
            consultaCodigo(this, c, titulo, sql, p);
        };
    };
    const QString tituloTipo = QStringLiteral("Selecione um Tipo de Documento");
    const QString sqlSaida = QStringLiteral(
        "SELECT ATINF_TIPO_NOTA AS CODIGO, ATINF_DESCR AS Nome FROM GRLATINF  WHERE ATINF_EMPRESA = ?   AND  "
        "ATINF_UNIDADE = ?   AND  ATINF_MODELO IN ('01', '1B', '04', '55', '65') ORDER BY 1 ");
    // Both receipt ranges, third parties' notes and the unit's own, look their types up in this
    // one table, while the sales range uses sqlSaida. Both queries answer the columns CODIGO and
    // Nome.
    const QString sqlEntrada = QStringLiteral(
        "SELECT ATNFC_TIPO_NOTA AS CODIGO, ATNFC_DESC_ABREV AS Nome FROM GRLATNFC  WHERE ATNFC_EMPRESA = ?   AND  "
        "ATNFC_UNIDADE = ?   AND  ATNFC_SINTEGRA IN ('01', '1B', '04', '55', '65') ORDER BY 1 ");
    const QString dicaIni = QStringLiteral("Informe o Tipo de Documento inicial. F2 - Consulta Documentos.");
    const QString dicaFim = QStringLiteral("Informe o Tipo de Documento final. F2 - Consulta Documentos.");
    // Enter goes from the initial type to the final one and from there to the filter box of the
    // same grid line. The two other ranges follow the same pattern.
    registra(txtDocSaiInicial, dicaIni, [this] { avanca(txtDocSaiFinal); },
             consulta(txtDocSaiInicial, tituloTipo, sqlSaida, true));
    registra(txtDocSaiFinal, dicaFim, [this] { avanca(chkDuplicata); },
             consulta(txtDocSaiFinal, tituloTipo, sqlSaida, true));
    registra(txtDocEntInicial, dicaIni, [this] { avanca(txtDocEntFinal); },
             consulta(txtDocEntInicial, tituloTipo, sqlEntrada, true));
    registra(txtDocEntFinal, dicaFim, [this] { avanca(chkSitTribEntr); },
             consulta(txtDocEntFinal, tituloTipo, sqlEntrada, true));
    registra(txtDocNFEEntInicial, dicaIni, [this] { avanca(txtDocNFEEntFinal); },
             consulta(txtDocNFEEntInicial, tituloTipo, sqlEntrada, true));
    registra(txtDocNFEEntFinal, dicaFim, [this] { avanca(chkSitTribEntrNFE); },
             consulta(txtDocNFEEntFinal, tituloTipo, sqlEntrada, true));

    QLineEdit* iniciais[3] = {txtDocSaiInicial, txtDocEntInicial, txtDocNFEEntInicial};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* alvo = iniciais[i];
        // The signal is clicked, which setChecked does not emit, so the ticks set by limpa and by
        // the constructor do not drag the focus along.
        connect(chkTipoNota[i], &QCheckBox::clicked, this, [alvo] { alvo->setFocus(); });
    }
    connect(chkDuplicata, &QCheckBox::clicked, this, [this] { chkTipoNota[1]->setFocus(); });
    connect(chkSitTribEntr, &QCheckBox::clicked, this, [this] { chkTipoNota[2]->setFocus(); });
    connect(chkSitTribEntrNFE, &QCheckBox::clicked, this, [this] {
        // A disabled button cannot take the focus, so while cmdIncluir is off the chain goes back
        // to the final date instead of stopping on this box.
        if (cmdIncluir->isEnabled()) cmdIncluir->setFocus();
        else txtFinal->setFocus();
    });

    // Opening state: as after "&Limpar", the section-2 box and its credit filter unticked.
    chkTipoNota[2]->setChecked(false);
    chkSitTribEntrNFE->setChecked(false);
    txtDocNFEEntFinal->setText(QStringLiteral("ZZZZZ"));
    limpa();
    // It opens on the unit, first of its chain, which fills a blank one with the first unit;
    // "&Limpar" goes back to the first date.
    txtUnidade->setFocus();
    resize(700, 420);
}

// Puts the period and the first two sections back to their defaults. The constructor calls it too,
// so it needs the controls to exist already. It ends with the focus on the first date, which is
// why the constructor sets the focus on the unit after this call.
void frmMovQZSNfpIer::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    chkTipoNota[0]->setChecked(true);
    chkTipoNota[1]->setChecked(true);
    txtDocSaiInicial->clear();
    txtDocEntInicial->clear();
    // A blank start and an end of "ZZZZZ" stand for the whole range. Padded by validaTudo, the
    // start becomes five blanks, which sort before digits and letters, so the untouched range
    // passes the order check.
    txtDocSaiFinal->setText(QStringLiteral("ZZZZZ"));
    txtDocEntFinal->setText(QStringLiteral("ZZZZZ"));
    chkDuplicata->setChecked(true);
    chkSitTribEntr->setChecked(true);
    txtInicial->setFocus();
}

bool frmMovQZSNfpIer::validaTudo() {
    // Padding comes before the comparisons below, and parametros later reads these same texts, so
    // the import gets the codes in the form that was checked.
    for (QLineEdit* t : {txtDocSaiInicial, txtDocSaiFinal, txtDocEntInicial, txtDocEntFinal, txtDocNFEEntInicial,
                         txtDocNFEEntFinal})
        t->setText(padTexto(TiraApostrofo(t->text()), 5));
    // The checks are joined so that the first refusal ends the run, and the user sees one message
    // at a time: unit, then first date, then last date.
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!chkTipoNota[0]->isChecked() && !chkTipoNota[1]->isChecked() && !chkTipoNota[2]->isChecked())
        return recusa(chkTipoNota[0],
                      QStringLiteral("Pelo menos um Tipo de Nota deverá ser selecionado, verifique e corrija"),
                      MsgIcon::None);
    const QString faixa = QStringLiteral("Tipo de documento inicial maior que a final, verifique e corrija");
    // The codes are compared as text, not as numbers: from "9" to "10" is refused because "9"
    // sorts after "1", while from "09" to "10" passes. The three ranges are checked whether or not
    // their section is ticked.
    if (txtDocSaiInicial->text() > txtDocSaiFinal->text()) return recusa(txtDocSaiInicial, faixa, MsgIcon::Warning);
    if (txtDocEntInicial->text() > txtDocEntFinal->text()) return recusa(txtDocEntInicial, faixa, MsgIcon::Warning);
    if (txtDocNFEEntInicial->text() > txtDocNFEEntFinal->text())
        return recusa(txtDocNFEEntInicial, faixa, MsgIcon::Warning);
    return true;
}

// Takes the texts just as they stand in the fields, so the codes have their full width only once
// validaTudo has run. The typed dates go through aaaammdd on the way.
ParametrosImportacaoHost frmMovQZSNfpIer::parametros() const {
    ParametrosImportacaoHost p;
    p.unidade = txtUnidade->text();
    p.dataInicial = aaaammdd(txtInicial->typedText());
    p.dataFinal = aaaammdd(txtFinal->typedText());
    p.emissaoPropria = chkTipoNota[0]->isChecked();
    p.emissaoTerceiros = chkTipoNota[1]->isChecked();
    p.propriaEntrada = chkTipoNota[2]->isChecked();
    p.docSaiInicial = txtDocSaiInicial->text();
    p.docSaiFinal = txtDocSaiFinal->text();
    p.docEntInicial = txtDocEntInicial->text();
    p.docEntFinal = txtDocEntFinal->text();
    p.docNfeEntInicial = txtDocNFEEntInicial->text();
    p.docNfeEntFinal = txtDocNFEEntFinal->text();
    p.soComDuplicata = chkDuplicata->isChecked();
    p.soCreditoTerceiros = chkSitTribEntr->isChecked();
    p.soCreditoPropria = chkSitTribEntrNFE->isChecked();
    return p;
}

ResultadoImportacaoHost frmMovQZSNfpIer::importa() {
    ResultadoImportacaoHost r;
    // parametros() is called inside the function given to executa, so the fields are read when the
    // work starts and not before. When executa answers false, r may still hold its initial values,
    // and interrompida is what tells the caller that no full result came back.
    if (!executa([&] { r = ImportacaoNotasHost(parametros(), this).executa(); })) r.interrompida = true;
    return r;
}

}  // namespace vexqz
