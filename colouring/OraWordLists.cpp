// The built-in word lists of the parameter-file colouring.
#include "colouring/OraWordLists.h"

namespace OraWordLists {

// Numbered parameters are spelled out one by one: log_archive_dest_1 to 5 and
// log_archive_dest_state_1 to 5 are ten separate entries, so a sixth destination would need two
// more. O7_DICTIONARY_ACCESSIBILITY is the one entry in capitals. The array behind the list lives
// as long as the list itself, which is the whole run of the program, so the pointers stay valid
// for a scheme created at any time. The header must stay included above: its extern declaration
// gives this const object external linkage, and without it OraFountain.cpp could not link to the
// list.
const std::initializer_list<const char*> kReserveWords = {
    "=", "(", ")", "processes", "sessions", "timed_statistics", "timed_os_statistics", "resource_limit",
    "license_max_sessions", "license_sessions_warning", "cpu_count", "instance_groups", "event",
    "shared_pool_size", "shared_pool_reserved_size", "large_pool_size", "java_pool_size",
    "java_soft_sessionspace_limit", "java_max_sessionspace_size", "pre_page_sga", "shared_memory_address",
    "hi_shared_memory_address", "use_indirect_data_buffers", "lock_sga", "lock_name_space",
    "enqueue_resources", "nls_language", "nls_territory", "nls_sort", "nls_date_language", "nls_date_format",
    "nls_currency", "nls_numeric_characters", "nls_iso_currency", "nls_calendar", "nls_time_format",
    "nls_timestamp_format", "nls_time_tz_format", "nls_timestamp_tz_format", "nls_dual_currency", "nls_comp",
    "disk_asynch_io", "tape_asynch_io", "dbwr_io_slaves", "backup_tape_io_slaves", "ops_interconnects",
    "db_file_direct_io_count", "resource_manager_plan", "lm_ress", "lm_locks", "active_instance_count",
    "control_files", "db_file_name_convert", "log_file_name_convert", "db_block_buffers", "db_block_checksum",
    "db_block_size", "db_block_lru_latches", "db_writer_processes", "db_block_max_dirty_target",
    "buffer_pool_keep", "buffer_pool_recycle", "max_commit_propagation_delay", "compatible",
    "log_archive_start", "log_archive_dest", "log_archive_duplex_dest", "log_archive_dest_1",
    "log_archive_dest_2", "log_archive_dest_3", "log_archive_dest_4", "log_archive_dest_5",
    "log_archive_dest_state_1", "log_archive_dest_state_2", "log_archive_dest_state_3",
    "log_archive_dest_state_4", "log_archive_dest_state_5", "log_archive_max_processes",
    "log_archive_min_succeed_dest", "standby_archive_dest", "log_archive_trace", "log_archive_format",
    "log_buffer", "log_checkpoint_interval", "log_checkpoint_timeout", "db_files",
    "db_file_multiblock_read_count", "read_only_open_delayed", "parallel_server", "parallel_server_instances",
    "gc_releasable_locks", "gc_rollback_locks", "gc_files_to_locks", "gc_defer_time", "thread",
    "fast_start_io_target", "log_checkpoints_to_alert", "recovery_parallelism",
    "control_file_record_keep_time", "dml_locks", "row_locking", "serializable",
    "replication_dependency_tracking", "instance_number", "transactions", "transactions_per_rollback_segment",
    "max_rollback_segments", "rollback_segments", "transaction_auditing", "fast_start_parallel_rollback",
    "db_block_checking", "os_roles", "rdbms_server_dn", "max_enabled_roles", "remote_os_authent",
    "remote_os_roles", "O7_DICTIONARY_ACCESSIBILITY", "remote_login_passwordfile", "dblink_encrypt_login",
    "license_max_users", "db_domain", "global_names", "distributed_transactions", "commit_point_strength",
    "instance_name", "service_names", "mts_dispatchers", "mts_servers", "mts_max_servers",
    "mts_max_dispatchers", "mts_sessions", "mts_circuits", "local_listener", "mts_service",
    "mts_listener_address", "mts_multiple_listeners", "open_links", "open_links_per_instance",
    "optimizer_features_enable", "fixed_date", "audit_trail", "sort_area_size", "sort_area_retained_size",
    "sort_multiblock_read_count", "db_name", "open_cursors", "ifile", "sql_trace", "os_authent_prefix",
    "optimizer_mode", "sql92_security", "blank_trimming", "always_anti_join", "partition_view_enabled",
    "star_transformation_enabled", "parallel_broadcast_enabled", "parallel_adaptive_multi_user",
    "parallel_threads_per_cpu", "parallel_automatic_tuning", "always_semi_join", "optimizer_max_permutations",
    "optimizer_index_cost_adj", "optimizer_index_caching", "query_rewrite_enabled", "query_rewrite_integrity",
    "sql_version", "serial_reuse", "cursor_space_for_time", "session_cached_cursors", "text_enable",
    "remote_dependencies_mode", "utl_file_dir", "plsql_v2_compatibility", "job_queue_processes",
    "job_queue_interval", "optimizer_percent_parallel", "parallel_min_percent", "create_bitmap_area_size",
    "bitmap_merge_area_size", "cursor_sharing", "parallel_min_servers", "parallel_max_servers",
    "parallel_instance_group", "parallel_execution_message_size", "hash_join_enabled", "hash_area_size",
    "hash_multiblock_io_count", "shadow_core_dump", "background_core_dump", "background_dump_dest",
    "user_dump_dest", "max_dump_file_size", "tracefile_identifier", "core_dump_dest", "oracle_trace_enable",
    "oracle_trace_facility_path", "oracle_trace_collection_path", "oracle_trace_facility_name",
    "oracle_trace_collection_name", "oracle_trace_collection_size", "object_cache_optimal_size",
    "object_cache_max_size_percent", "session_max_open_files", "aq_tm_processes", "hs_autoregister",
    "oracle_sysman_webserver",
};

// These 29 entries hold 28 different words. Spelling is mixed: "world" is in small letters,
// "Service" and "Pipe" are capitalised and the rest are in capitals; keep that in mind when
// looking for an entry or adding one. No word here is also in kReserveWords, even with case
// ignored, so for the built-in words it makes no difference which list is asked first; a word
// added to both would make that order matter. This is just the starting content of a scheme's
// list, since SetConstantWordList can replace the words later without touching this table.
const std::initializer_list<const char*> kConstantWords = {
    "world", "ADDRESS", "ADDRESS_LIST", "ADDRESS_LIST", "COMMUNITY", "CONNECT_DATA", "DESCRIPTION", "DESCRIPTION_LIST",
    "GLOBAL_NAME", "HOST", "KEY", "NODE", "OBJECT", "PORT", "PROTOCOL", "SDU", "SID", "SOURCE_ROUTE", "SERVER",
    "ORACLE_NODE", "PLATFORM", "ORACLE_DATABASE", "PRE", "PROGRAM", "ARGV0", "ARGS", "Service", "Pipe",
    "LOCAL",
};

} // namespace OraWordLists
