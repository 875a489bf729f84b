// Each area registers its windows with the dispatcher; the main window knows none of them.
namespace vexqz {
void register_tools_windows();
void register_admin_windows();
void register_codes_windows();
void register_sped_registers_windows();
void register_sped_generator_windows();
void register_reinf_windows();
void register_in86_windows();
void register_checks_windows();

void registerAllWindows() {
    register_tools_windows();
    register_admin_windows();
    register_codes_windows();
    register_sped_registers_windows();
    register_sped_generator_windows();
    register_reinf_windows();
    register_in86_windows();
    register_checks_windows();
}
}  // namespace vexqz
