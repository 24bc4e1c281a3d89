-- Run in Ardour's GUI scripting window by try-editor and try-reopen, with the
-- arguments: report file, and optionally a loop length in seconds. Puts the
-- plug-in first on the track "Ondrix" (the headless interpreter cannot: it
-- never lists VST3 plug-ins); with a loop length, sets the loop range to the
-- session's first seconds and plays it in a loop.
local path, loop_seconds = ...
local out = io.open (path, "w")
local track = Session:route_by_name ("Ondrix")
local plugin = ARDOUR.LuaAPI.new_plugin (Session, "ZOLT Ondrix", ARDOUR.PluginType.VST3, "")
if track:isnil () or plugin:isnil () or track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
	out:write ("FAIL cannot put ZOLT Ondrix on the track Ondrix\n")
	out:close ()
	return
end
out:write ("added ", plugin:display_name (), "\n")
if loop_seconds then
	local length = math.floor (loop_seconds * Session:nominal_sample_rate ())
	Editor:set_loop_range (Temporal.timepos_t (0), Temporal.timepos_t (length), "loop range")
	Session:request_play_loop (true, true)
	-- The request is carried out by the process thread; give it a few cycles.
	for _ = 1, 50 do
		if Session:transport_rolling () and Session:get_play_loop () then break end
		ARDOUR.LuaAPI.usleep (100000)
	end
	if Session:transport_rolling () and Session:get_play_loop () then
		out:write (string.format ("looping over the first %g s\n", loop_seconds))
	else
		out:write ("FAIL the loop does not play\n")
	end
end
out:close ()
