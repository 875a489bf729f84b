#pragma once
// The import windows of the other operations, the fixed-asset credits and the withholdings:
// the unit and period, optionally the partner range (type and code of the host's partners),
// the register's own parameters, and "&Importar" running the import under the hourglass with
// "&Limpar" and "&Fim" held. A register lays out its parameters, checks them and runs its
// import through the hooks.
#include <QDate>
#include <functional>

#include "sped/registers/documents/JanelaImportacaoPeriodo.h"

namespace vexqz::outras {

class JanelaImportacaoOperacoes : public docs::JanelaImportacaoPeriodo {
    Q_OBJECT
public:
    struct Config {
        QString tituloPeriodo;
        QString dicaImportar;
        // "&Importar" waits for a valid period, and waits again after each run.
        bool importarAposPeriodo = false;
        // A rule over the period besides its order: the message refusing it, empty when accepted.
        std::function<QString(const QDate& inicial, const QDate& final_)> regraPeriodo = nullptr;
    };

    bool validaFinal() override;
    void importa();
    void limpa() override;

    // The partner range, when the register has one.
    QLineEdit *txtTipoEmpresaInicial = nullptr, *txtTipoEmpresaFinal = nullptr, *txtCodigoEmpresaInicial = nullptr,
              *txtCodigoEmpresaFinal = nullptr;

protected:
    JanelaImportacaoOperacoes(Config config, QWidget* parent);

    // The import itself with its closing messages (shown with aviso). Database errors are thrown.
    virtual void executa() = 0;
    // "&Limpar" of the register's own parameters.
    virtual void limpaProprios() {}

    // The partner range's frame: captions, initial and final rows in columns 0 to 2 (a register
    // may add columns from 3), F2 on the host's partners; Enter on the final code moves to
    // m_aposFaixa.
    QGroupBox* criaFaixaEmpresas();
    // The types as one character, the codes as five digits.
    void normalizaFaixaEmpresas();
    // Each initial not above its final; false after the refusal.
    bool checaFaixaEmpresas();
    // The buttons and the window's size, once the register's fields exist.
    void conclui(int largura, int altura);
    // A message during the run, the hourglass lifted while it waits.
    void aviso(const QString& texto, MsgIcon icone);
    QWidget* focoAposExecucao() override { return m_focoAposImportar; }

    // Where Enter on the final date goes (the first enabled of "&Importar" and "&Fim" when none),
    // where Enter on the partner range's end goes, and where the focus goes after a run.
    QWidget* m_aposPeriodo = nullptr;
    QWidget* m_aposFaixa = nullptr;
    QWidget* m_focoAposImportar = nullptr;

private:
    Config m_cfg;
};

}  // namespace vexqz::outras
