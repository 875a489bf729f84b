-- The look-ups the register imports make for every host row, by item or fiscal class of any
-- unit (when the default unit has none) and by the item of an asset: without these each row
-- read the whole host table, and a run grew slower with the square of its rows.
CREATE INDEX IF NOT EXISTS CSTADCIT_ITEM ON CSTADCIT (ADCIT_EMPRESA, ADCIT_COD_ITEM);
CREATE INDEX IF NOT EXISTS VNDAVITM_ITEM ON VNDAVITM (AVITM_EMPRESA, AVITM_COD_ITEM);
CREATE INDEX IF NOT EXISTS GRLACLFI_CLASSE ON GRLACLFI (ACLFI_EMPRESA, ACLFI_CLASS_FISCAL);
CREATE INDEX IF NOT EXISTS CADBENS_ITEM ON CADBENS (CODIGOEMP, CODIGOITEM);
