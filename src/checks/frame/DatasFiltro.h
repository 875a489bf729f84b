#pragma once
// The date range of a check filter, as every check window validates it: Enter on a date
// takes a blank one, else a valid DDMMYYYY (DDMMYY gets its century); Enter on the final date
// checks the initial one again and refuses a range that ends before it begins.
#include <QString>
#include <functional>

class QWidget;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::checks {

// While set, clicks that code causes on boxes and options only keep their bookkeeping.
class ModoValidacao {
public:
    explicit ModoValidacao(bool& modo) : m_modo(modo), m_antes(modo) { m_modo = true; }
    ~ModoValidacao() { m_modo = m_antes; }
    ModoValidacao(const ModoValidacao&) = delete;
    ModoValidacao& operator=(const ModoValidacao&) = delete;

private:
    bool& m_modo;
    bool m_antes;
};

// DDMMYYYY as YYYYMMDD; "" for anything else.
QString dataSql(const QString& ddmmyyyy);

class DatasFiltro {
public:
    // falha tells a refusal and puts the focus on the field; modoValidacao is the window's.
    DatasFiltro(MaskedEdit* inicial, MaskedEdit* final_, bool& modoValidacao,
                std::function<void(const QString&, QWidget*)> falha);

    // Enter on the initial date; in interactive mode the focus moves to the final one.
    void validaInicial();
    // Enter on the final date; answers true when the window may move the focus on (the range is
    // valid and the window was in interactive mode on entry).
    bool validaFinal();

    bool erroInicial = false;
    bool erroFinal = false;

private:
    MaskedEdit* m_inicial;
    MaskedEdit* m_final;
    bool& m_modo;
    std::function<void(const QString&, QWidget*)> m_falha;
};

}  // namespace vexqz::checks
