-- Run by ardour7-lua: makes a session (args: folder, name) with one stereo
-- track named Ondrix, listening to its input (the Dummy backend's sine wave).
local folder, name = arg[1], arg[2]

local function fail (why) print ("FAIL " .. why) error (why, 0) end

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if backend:isnil () then fail ("no Dummy backend (is hide-dummy-backend off?)") end
backend:set_device_name ("Sine Wave")
backend:set_sample_rate (48000)
if AudioEngine:start (false) ~= 0 then fail ("the engine did not start") end
if not create_session (folder, name, 48000) then fail ("no session at " .. folder) end

local track = Session:new_audio_track (2, 2, nil, 1, "Ondrix", ARDOUR.PresentationInfo.max_order,
	ARDOUR.TrackMode.Normal, true):front ()
track:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
Session:save_state ("", false, false, false, false, false)
print ("session: " .. Session:path ())
close_session ()
