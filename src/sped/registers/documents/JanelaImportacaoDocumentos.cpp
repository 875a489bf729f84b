/*
 * Builds and runs the window that imports documents of one unit and period, on top of
 * JanelaImportacaoPeriodo. A ConfigImportacao decides which optional groups exist: own and
 * third-party notes, model 55 with its range of operation codes, and the credit base code. Groups
 * left out stay null, and validaTudo, parametros and limpa test those pointers. validaTudo brings
 * the typed codes to their padded form, parametros gathers the fields, and importa passes them to
 * the register's own import function and reports the result.
 */
#include "frame/FieldControls.h"
#include "run/LongRun.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/documents/FalhasImportacao.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/Consulta.h"

namespace vexqz::docs {

// The base class is initialised first, so config.datas is still whole when the four date texts are
// built from it. Only then is config moved into m_cfg, which the body has to use from there on.
JanelaImportacaoDocumentos::JanelaImportacaoDocumentos(ConfigImportacao config, QWidget* parent)
    : JanelaImportacaoPeriodo(
          {.dicaInicial =
               QStringLiteral("Informe a data inicial de %1 a importar. F2 - Consulta o Calendário.").arg(config.datas),
           .dicaFinal = QStringLiteral("Informe a data final de %1 a importar. F2 - Consulta o Calendário.").arg(config.datas),
           .vaziaInicial = QStringLiteral("Informe a data inicial de %1 a importar.").arg(config.datas),
           .vaziaFinal = QStringLiteral("Informe a data final de %1 a importar.").arg(config.datas)},
          parent),
      m_cfg(std::move(config)) {
    setObjectName(m_cfg.nome);
    setWindowTitle(CaptionJanela(m_cfg.titulo));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // Has to come before the layout below, which places the unit, its description and the two
    // dates without creating them here.
    criaUnidadePeriodo(true);
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 3);
    // Only the exact word "entrada" gives the entry-date caption; any other value of datas gets
    // the combined one.
    g->addWidget(novoRotulo(QStringLiteral("lblData"), m_cfg.datas == QLatin1String("entrada")
                                                           ? QStringLiteral("Data de Entrada")
                                                           : QStringLiteral("Data de Emissão/Entrada")),
                 1, 0);
    g->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 1, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 1, 2);
    g->addWidget(txtInicial, 2, 1);
    g->addWidget(txtFinal, 2, 2);
    // Next free grid row, moved on by each optional group. With all three groups the note boxes
    // take row 3, model 55 rows 4 and 5, the credit base row 6 and the closing remark row 7; with
    // none of them the remark sits on row 3.
    int linha = 3;
    const QString emp = gSessao().gCodigoEmp;
    // Holds only the window pointer, so the closures below can copy it and still use it after the
    // constructor has ended.
    auto consulta = [this](QLineEdit* c, const QString& t, const QString& sql, const QVariantList& p) {
        consultaCodigo(this, c, t, sql, p);
    };
    // Both boxes are created together, so a test of chkPropria stands for chkTerceiros too in the
    // later methods.
    if (m_cfg.tiposNota) {
        chkPropria = new QCheckBox(QStringLiteral("Emissão própria"), this);
        chkPropria->setObjectName(QStringLiteral("chkTipoNota0"));
        chkTerceiros = new QCheckBox(QStringLiteral("Emissão de Terceiros"), this);
        chkTerceiros->setObjectName(QStringLiteral("chkTipoNota1"));
        chkPropria->setChecked(true);
        chkTerceiros->setChecked(true);
        g->addWidget(chkPropria, linha, 1, 1, 2);
        g->addWidget(chkTerceiros, linha++, 3, 1, 2);
    }
    // The box and the two range fields exist together or not at all; later code tests either
    // chkMod55 or txtNatOperInicial and then uses all three.
    if (m_cfg.modelo55) {
        chkMod55 = new QCheckBox(QStringLiteral("Incluir modelo 55"), this);
        chkMod55->setObjectName(QStringLiteral("chkMod55"));
        txtNatOperInicial = novoCampo(QStringLiteral("txtNatOperInicial"), 8);
        txtNatOperFinal = novoCampo(QStringLiteral("txtNatOperFinal"), 8);
        // Eight letters fill the field's width and form the open upper end of the range. limpa
        // writes the same text and validaTudo compares against it, so the three places must agree.
        txtNatOperFinal->setText(QStringLiteral("ZZZZZZZZ"));
        g->addWidget(chkMod55, linha++, 1, 1, 2);
        g->addWidget(novoRotulo(QStringLiteral("lblNatOper"), QStringLiteral("Natureza da Operação para Modelo 55")), linha, 0);
        g->addWidget(txtNatOperInicial, linha, 1);
        g->addWidget(txtNatOperFinal, linha++, 2);
        // Makes the F2 action for one of the two range fields. The model 55 box is read when F2 is
        // pressed, and the lookup is refused while it is unticked.
        auto naturezas = [this, emp, consulta](QLineEdit* c) {
            return [this, emp, consulta, c] {
                if (!chkMod55->isChecked()) {
                    DialogService::instance().message(
                        this, QStringLiteral("Esta opção requer que documentos do modelo 55 esteja selecionado"), MsgIcon::None);
                    return;
                }
                // Lists only the operation codes found on at least one model 55 document of the
                // company and unit within the period. Unit and dates are read from the fields at
                // the time of the lookup, so the list follows what is typed then. The four values
                // fill the placeholders in order: company, unit, first date, last date.
                consulta(
                    c, QStringLiteral("Selecione uma Natureza de Operação"),
                    QStringLiteral("SELECT DISTINCT ANTOP_NAT_OPER AS Codigo, ANTOP_DESCRICAO AS Nome FROM GRLANTOP "
                                   "WHERE EXISTS (SELECT 1 FROM ADMANRMC, GRLATNFC WHERE ADMANRMC.ANRMC_EMPRESA = ? "
                                   "AND ADMANRMC.ANRMC_UNIDADE = ? AND ADMANRMC.ANRMC_EMPRESA = GRLATNFC.ATNFC_EMPRESA "
                                   "AND ADMANRMC.ANRMC_UNIDADE = GRLATNFC.ATNFC_UNIDADE AND ADMANRMC.ANRMC_TIPO_NF = "
                                   "GRLATNFC.ATNFC_TIPO_NOTA AND GRLATNFC.ATNFC_SINTEGRA = '55' AND "
                                   "ADMANRMC.ANRMC_DATA_CHE >= ? AND ADMANRMC.ANRMC_DATA_CHE <= ? AND "
                                   "ADMANRMC.ANRMC_NAT_OPER = GRLANTOP.ANTOP_NAT_OPER) ORDER BY 1 "),
                    {emp, padTexto(txtUnidade->text(), 8), ymdFromDmy(txtInicial->typedText()),
                     ymdFromDmy(txtFinal->typedText())});
            };
        };
        registra(txtNatOperInicial,
                 QStringLiteral("Informe o Código de Natureza de Operação Inicial. F2 - Consulta Natureza de Operação."),
                 [this] { avanca(txtNatOperFinal); }, naturezas(txtNatOperInicial));
        registra(txtNatOperFinal,
                 QStringLiteral("Informe o Código de Natureza de Operação Final. F2 - Consulta Natureza de Operação."),
                 [this] {
                     // txtCodBCCred is created further down, but this runs later and reads the
                     // member then, so the null test sees the finished window. The casts give the
                     // three choices one common pointer type.
                     avanca(txtCodBCCred          ? static_cast<QWidget*>(txtCodBCCred)
                            : cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir)
                                                      : static_cast<QWidget*>(txtInicial));
                 },
                 naturezas(txtNatOperFinal));
    }
    // The code field and its description are created together, so testing txtCodBCCred covers
    // both.
    if (m_cfg.baseCredito) {
        txtCodBCCred = novoCampo(QStringLiteral("txtCodBCCred"), 2);
        txtCodBCCred->setMaximumWidth(lineEditWidth(txtCodBCCred, 4));
        lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));
        // The code every imported row takes, in a frame of its own.
        auto* padrao = new QGroupBox(QStringLiteral("Informação padrão para Importação"), this);
        auto* gp = new QGridLayout(padrao);
        gp->addWidget(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), 0, 0);
        gp->addWidget(txtCodBCCred, 0, 1);
        gp->addWidget(lblDescCodBCCred, 0, 2);
        gp->setColumnStretch(2, 1);
        g->addWidget(padrao, linha++, 0, 1, 5);
        registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
                 [this] { validaBaseCredito(); }, [this, consulta] {
                     // Needs no parameters: the list of credit base codes is not limited to a
                     // company.
                     consulta(txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                              QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"), {});
                 });
    }
    // Last row of the grid, so linha is not moved on; a new optional group has to be placed above
    // it.
    g->addWidget(novoRotulo(QStringLiteral("Label14"), QStringLiteral("* Importa Empresas não cadastradas no aplicativo")),
                 linha, 0, 1, 4);
    g->setColumnStretch(4, 1);
    raiz->addStretch(1);
    criaBotoes(raiz, m_cfg.dicaImportar);
    resize(640, 300);
}

// Checks the credit base code against its table and shows its description. The description is
// cleared first, so a refused code does not keep the text of the one before it.
bool JanelaImportacaoDocumentos::validaBaseCredito() {
    lblDescCodBCCred->clear();
    if (txtCodBCCred->text().trimmed().isEmpty())
        return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                      MsgIcon::Warning);
    // The cleaned and padded code is written back to the field, so the value looked up here is the
    // same one parametros later hands to the import.
    const QString codigo = padTexto(TiraApostrofo(txtCodBCCred->text()), 2);
    txtCodBCCred->setText(codigo);
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"), {codigo});
    // No row means the code is not registered; the refusal leaves the field holding its padded
    // form.
    if (!r)
        return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"),
                      MsgIcon::Warning);
    lblDescCodBCCred->setText(nfp::semBrancosFinais(r->value(0).toString()));
    // With the import button off the focus goes back to the initial date, as a disabled button
    // cannot take it.
    avanca(cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir) : txtInicial);
    return true;
}

// Brings both operation codes to eight characters before anything else, because the range checks
// further down compare them as text. The checks then stop at the first refusal.
bool JanelaImportacaoDocumentos::validaTudo() {
    if (txtNatOperInicial) {
        txtNatOperInicial->setText(padTexto(TiraApostrofo(txtNatOperInicial->text()), 8));
        txtNatOperFinal->setText(padTexto(TiraApostrofo(txtNatOperFinal->text()), 8));
    }
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    // Only where the window offers the two note kinds: at least one must be ticked, and the focus
    // returns to the first box.
    if (chkPropria && !chkPropria->isChecked() && !chkTerceiros->isChecked()) {
        DialogService::instance().message(
            this, QStringLiteral("Pelo menos um Tipo de Conhecimento de Frete deverá ser selecionado, verifique e corrija"),
            MsgIcon::None);
        chkPropria->setFocus();
        return false;
    }
    if (txtNatOperInicial) {
        // A text comparison by character code, not a numeric one; digits sort before letters, so a
        // code starting with a digit lies below ZZZZZZZZ. It applies even while model 55 is
        // unticked.
        if (txtNatOperInicial->text() > txtNatOperFinal->text())
            return recusa(txtNatOperInicial,
                          QStringLiteral("Código de Natureza de Operação inicial maior que a final, verifique e corrija"),
                          MsgIcon::Warning);
        // With model 55 ticked the untouched range, blank to ZZZZZZZZ, is refused, so the user has
        // to narrow at least one end. Blank to 59999999, for example, passes. With the box
        // unticked the full range is accepted.
        if (chkMod55->isChecked() && txtNatOperInicial->text().trimmed().isEmpty() &&
            txtNatOperFinal->text() == QLatin1String("ZZZZZZZZ"))
            return recusa(txtNatOperInicial, m_cfg.mensagemNaturezas, MsgIcon::Warning);
    }
    if (txtCodBCCred && !emValidacao([this] { return validaBaseCredito(); })) return false;
    return true;
}

// Copies the fields into the import's parameters. It checks nothing itself and relies on
// validaTudo having padded the operation and credit base codes. Values of groups the window does
// not have keep the defaults of ParametrosImportacao.
ParametrosImportacao JanelaImportacaoDocumentos::parametros() const {
    ParametrosImportacao p;
    p.unidade = padTexto(txtUnidade->text(), 8);
    // The dates go through the same conversion as in the operation lookup, so the import and the
    // F2 list are given the same period.
    p.dataInicial = ymdFromDmy(txtInicial->typedText());
    p.dataFinal = ymdFromDmy(txtFinal->typedText());
    if (chkMod55) {
        p.modelo55 = chkMod55->isChecked();
        p.naturezaInicial = txtNatOperInicial->text();
        p.naturezaFinal = txtNatOperFinal->text();
    }
    if (txtCodBCCred) p.bcCred = txtCodBCCred->text();
    if (chkPropria) {
        p.propria = chkPropria->isChecked();
        p.terceiros = chkTerceiros->isChecked();
    }
    return p;
}

// r is shared by reference between the two steps given to executa: the first fills it and the
// second reports from it. Both must therefore have run before this method returns.
void JanelaImportacaoDocumentos::importa() {
    ResultadoImportacao r;
    executa(
        [&] {
            // The window as the run begins.
            LongRun::pulse();
            try {
                // If this throws, the assignment does not happen and r keeps its default-built
                // values, so no counts of a broken run reach the messages below.
                r = m_cfg.importa(parametros(), this);
            } catch (const DatabaseError& e) {
                WaitCursor::Pause semEspera;
                reportDatabaseError(this, e, kKeyErrorsGoOn);
            }
        },
        [&] {
            // The three reports are independent, so one import can show more than one: nothing
            // found, documents whose participant could not be added, and documents that were not
            // written.
            if (r.vazia) DialogService::instance().message(this, m_cfg.mensagemVazia, MsgIcon::None);
            if (!r.semParticipante.isEmpty())
                DialogService::instance().message(
                    this,
                    QStringLiteral("Documentos não importados: participante não pôde ser incluído no cadastro.\n") +
                        r.semParticipante.join(QLatin1Char('\n')),
                    MsgIcon::Warning);
            // falhas gives the number in the text, while naoGravados is handed to mensagemFalhas
            // along with it to make up the full message.
            if (r.falhas > 0)
                DialogService::instance().message(
                    this,
                    mensagemFalhas(
                        QStringLiteral("%1 documento(s) não foram gravados; os documentos já cadastrados foram mantidos.")
                            .arg(r.falhas),
                        r.naoGravados),
                    MsgIcon::Warning);
        });
}

// Restores the starting values but keeps the unit. The import button is left off; the isEnabled
// tests in validaBaseCredito and in the final operation field allow for that state by sending the
// focus to the initial date.
void JanelaImportacaoDocumentos::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    if (chkMod55) {
        chkMod55->setChecked(false);
        txtNatOperInicial->clear();
        txtNatOperFinal->setText(QStringLiteral("ZZZZZZZZ"));
    }
    // The description goes with the code, since otherwise it would stay on screen until
    // validaBaseCredito next runs.
    if (txtCodBCCred) {
        txtCodBCCred->clear();
        lblDescCodBCCred->clear();
    }
    if (chkPropria) {
        chkPropria->setChecked(true);
        chkTerceiros->setChecked(true);
    }
    txtInicial->setFocus();
}

}  // namespace vexqz::docs
